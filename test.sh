#!/usr/bin/env bash
# Installs what is missing, builds with every core and runs every test with ctest. It builds in the same
# tree as ./run.sh (build/default), so running both builds the project once.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/install-deps.sh"
preset=${VELKORA_TEST_PRESET:-default}
cmake --preset "$preset" -S "$root" >/dev/null
cmake --build "$root/build/$preset" -j "$(nproc)"
cd "$root/build/$preset"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$(nproc)"
