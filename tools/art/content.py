"""What the generators read from the game's content: each item's rarity and the rarity colours, so an
icon's backdrop follows a change of rarity."""

import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "content")


def rarities(kind):
    """Each item's rarity as the content gives it, so an icon's backdrop follows a change of rarity."""
    with open(os.path.join(CONTENT, kind + ".json")) as src:
        return {e["components"][0]["idx"]: e["components"][0]["rarity"] for e in json.load(src)}


def rarity_colour(rarity):
    with open(os.path.join(CONTENT, "colors.json")) as src:
        return json.load(src)["rarityColors"][rarity]
