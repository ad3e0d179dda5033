#!/bin/sh
# Two machines commit to the cloud slot apart. Both start from one folder holding a first save; each
# saves into its own copy of it without seeing the other's save: the long player (three weeks played,
# stage 37) at 10:00, the short one (a day played, stage 5) at 11:00. A file-sync tool then puts both
# copies together, and a third machine loading from the joined folder must get the long player's
# records; `velkora cloud list` shows both versions, the long one as the one the game loads.
# Usage: run.sh VELKORA THIS_FOLDER WORK_FOLDER
set -eu
velkora=$1
here=$2
work=$3

rm -rf "$work"
mkdir -p "$work/start"
"$velkora" save encode UserInfoDataBase --data-dir "$work/long" < "$here/long_info.json"
"$velkora" save encode UserBattleDataBase --data-dir "$work/long" < "$here/../battle.json"
"$velkora" save encode UserInfoDataBase --data-dir "$work/short" < "$here/short_info.json"
"$velkora" save encode UserBattleDataBase --data-dir "$work/short" < "$here/short_battle.json"

play() {  # DATA_DIR CLOUD_DIR NOW SCRIPT
  "$velkora" play --headless --seed 1 --now "$3" --script "$here/$4" --data-dir "$1" --cloud-dir "$2"
}

play "$work/long" "$work/start" 2026-12-23T09:00:00 save.vks
cp -R "$work/start" "$work/long_copy"
cp -R "$work/start" "$work/short_copy"
play "$work/long" "$work/long_copy" 2026-12-23T10:00:00 save.vks
play "$work/short" "$work/short_copy" 2026-12-23T11:00:00 save.vks
cp -R "$work/long_copy" "$work/joined"
cp -R "$work/short_copy/." "$work/joined"
play "$work/third" "$work/joined" 2026-12-23T12:00:00 load.vks

"$velkora" cloud list --cloud-dir "$work/joined" > "$work/list.txt"
cat "$work/list.txt"
expect_line() {  # WHAT PATTERN
  grep -Eq "$2" "$work/list.txt" || { echo "velkora cloud list does not show $1" >&2; exit 1; }
}
expect_line "the short save as committed apart" '^~ +[0-9]+-[0-9a-f]+ +2026-12-23 11:00:[0-9]{2} +1\.02:00:[0-9]{2} +5 '
expect_line "the long save as the one loaded" '^\* +[0-9]+-[0-9a-f]+ +2026-12-23 10:00:[0-9]{2} +22\.01:00:[0-9]{2} +37 '
expect_line "the first save as superseded" '^  +[0-9]+-[0-9a-f]+ +2026-12-23 09:00:[0-9]{2} +22\.00:00:[0-9]{2} +37 '
