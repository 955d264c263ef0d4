#!/usr/bin/env bash
# A short play-through in a real window (Xvfb, 1280x720), driven through the
# automation driver at a person's pace: the start screen, a new kitten, the
# house's rooms, the bath, the shop, the jigsaw, the mini-game panel and the
# space shooter, then back to the house. Every state stays on screen a few
# seconds, so each scene settles as it would for a player.
# Prints the first-frame line and the peak resident memory ("... KiB") of the
# game process; a request the game refuses is printed too (the run goes on).
# usage: scripts/window_play.sh [path/to/pawhouse]
set -euo pipefail
GAME=${1:-build/release/pawhouse}
DATA=$(mktemp -d /tmp/pawhouse_play.XXXXXX)
trap 'rm -rf "$DATA"' EXIT

script() {
    # send REQUEST SECONDS: the request, then that long on screen.
    send() {
        printf '%s\n' "$1"
        sleep "$2"
    }
    call() { send "{\"cmd\":\"call\",\"path\":\"GameData\",\"component\":\"$1\",\"method\":\"$2\"${3:+,\"arg\":$3}}" "$4"; }
    click() { send "{\"cmd\":\"click\",\"path\":\"$1\"}" "$2"; }
    sleep 2
    click "Canvas/Start/start" 1.5
    click "Canvas/Select/Buy_e" 0
    # No gift box waiting (the four-hourly or the seasonal one): the cat is free for the panels.
    send '{"cmd":"store","op":"set","key":"cat1_rewards_time","value":2000000000}' 0
    send '{"cmd":"store","op":"set","key":"cat1_christmas_got","value":1}' 5
    click "Canvas/SignReward/Close" 2
    call GameRoot GoToEatingRoom "" 2.5
    call GameRoot GoToSleepRoom "" 2.5
    call GameRoot GoToWcRoom "" 2.5
    call CatController bathStart "" 3
    call GameRoot BatheToWC "" 3.5
    call GameRoot GoToPlayRoom "" 3
    call GameRoot GoToLivingRoom "" 2.5
    click "Canvas/MainUI/cointool/shop" 2.5
    click "Canvas/Shopping/Close" 1
    call JigsawManager ShowJigsaw "" 3
    call JigsawManager CloseJigsaw "" 1
    # The mini-game panel (refused while the cat is busy), then the shooter as its card starts it.
    call GameRoot ManagerUI 12 2
    call GameRoot GoToMiNiGame "" 9
    send '{"cmd":"call","path":"Canvas","component":"OuterSpace","method":"QuitMiniGame"}' 5
    send '{"cmd":"quit"}' 1
}

script | xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f "%M KiB" \
    "$GAME" --automation --data-dir "$DATA" --skip-tutorial --lang en 2>&1 >"$DATA/replies" |
    grep -E "first frame|KiB$|error" || true
grep '"ok":false' "$DATA/replies" || true
