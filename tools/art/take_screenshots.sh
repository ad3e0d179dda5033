#!/bin/sh
# Writes docs/screenshots from the screenshot scripts: a new Korean player's tour, the same exit popup
# for a new Japanese player, a veteran's stage 125 and a veteran's item screens from prepared records,
# the settings screen and the shop of a player at stage 50, the cloud load's countdown, the
# leaderboards and the achievements of two machines sharing one cloud folder, and a player's skill,
# look, stats and book screens (scenarios/stored/screens_tour). Run from anywhere after a build;
# VELKORA names the program (default build/ci/app/velkora).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
velkora=${VELKORA:-$root/build/ci/app/velkora}
scripts=$root/tests/scenarios
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$root"
mkdir -p docs/screenshots
"$velkora" play --headless --script "$scripts/screenshots.vks" --data-dir "$work/kr"
"$velkora" play --headless --lang jp --script "$scripts/screenshots/popup_jp.vks" --data-dir "$work/jp"
"$velkora" save encode UserBattleDataBase --data-dir "$work/veteran" < "$scripts/screenshots/veteran_battle.json"
"$velkora" save encode UserInventoryDataBase --data-dir "$work/veteran" < "$scripts/screenshots/veteran_inventory.json"
"$velkora" play --headless --script "$scripts/screenshots/veteran.vks" --data-dir "$work/veteran"
for record in "$scripts"/stored/screens_tour/*.json; do
  "$velkora" save encode "$(basename "$record" .json)" --data-dir "$work/tour" < "$record"
done
"$velkora" play --headless --script "$scripts/stored/screens_tour/script.vks" --data-dir "$work/tour"
"$velkora" save encode UserBattleDataBase --data-dir "$work/screens" < "$scripts/screenshots/veteran_battle.json"
"$velkora" save encode UserInventoryDataBase --data-dir "$work/screens" < "$scripts/screenshots/screens_inventory.json"
"$velkora" play --headless --script "$scripts/screenshots/screens.vks" --data-dir "$work/screens"
shop=$scripts/stored/screenshots_shop
for record in UserBattleDataBase UserInventoryDataBase; do
  "$velkora" save encode "$record" --data-dir "$work/shop" < "$shop/$record.json"
done
"$velkora" play --headless --script "$shop/script.vks" --data-dir "$work/shop"
cloud=$scripts/cloud
mkdir -p "$work/cloud"
"$velkora" save encode UserBattleDataBase --data-dir "$work/first" < "$cloud/battle.json"
for script in save_on_first:first load_on_second:second service_screens:second; do
  VELKORA_CLOUD_LATENCY=0.5 "$velkora" play --headless --script "$cloud/${script%%:*}.vks" --data-dir "$work/${script#*:}" \
    --cloud-dir "$work/cloud"
done
ls docs/screenshots
