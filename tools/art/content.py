"""What the generators read from the game's content: which items there are, so a new relic gets its icon."""

import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "content")


def indices(kind):
    """The idx of every item of a kind ("relics", ...) in content order."""
    with open(os.path.join(CONTENT, kind + ".json")) as src:
        return [e["components"][0]["idx"] for e in json.load(src)]
