#!/usr/bin/env bash
# `cmake --install` of the build tree $1 into a fresh prefix: the program, its data beside it, the
# desktop entry, the icon and the metainfo are there, and the installed program plays from its own
# share/velkora, not from the build or source tree.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/velkora \
            share/applications/org.velkora.Velkora.desktop \
            share/icons/hicolor/scalable/apps/org.velkora.Velkora.svg \
            share/metainfo/org.velkora.Velkora.metainfo.xml \
            share/velkora/content/weapons.json \
            share/velkora/generated/art/ui \
            share/velkora/generated/sound/sounds.txt; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
grep -q '^Exec=velkora$' "$prefix/share/applications/org.velkora.Velkora.desktop"
grep -q '<release version="[0-9]' "$prefix/share/metainfo/org.velkora.Velkora.metainfo.xml"
env -u VELKORA_GAME_DATA -u VELKORA_SOUND_DIR "$prefix/bin/velkora" play --headless --quit-after 1 \
  --data-dir "$prefix/saves" 2>"$prefix/play.log"
grep -q "Game data from $prefix/share/velkora (art $prefix/share/velkora/generated/art," "$prefix/play.log" || {
  cat "$prefix/play.log" >&2
  exit 1
}
env -u VELKORA_GAME_DATA "$prefix/bin/velkora" content check | grep -q '^content ok'
echo "installed and played from $prefix"
