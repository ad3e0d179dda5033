#!/usr/bin/env bash
# Installs what is missing, builds with every core (in build/default, the tree ./test.sh uses too) and
# starts the game.
# Without a display the game runs headless for a short demo and writes a screenshot.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/install-deps.sh"
cmake --preset default -S "$root" >/dev/null
cmake --build "$root/build/default" -j "$(nproc)"
bin="$root/build/default/app/velkora"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$root/build/default/headless-demo.png"
  echo "No display found: running headless for 5 game seconds." >&2
  "$bin" play --headless --quit-after 5 --screenshot "$shot" "$@"
  echo "Screenshot written to $shot" >&2
else
  exec "$bin" play "$@"
fi
