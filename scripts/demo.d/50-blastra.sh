#!/usr/bin/env bash
# Runs the bomber core in retro-run: the title and the menu as they come up
# on their own (a picture every 100 frames), then a scripted session in which
# pad 0 joins, SELECT adds a computer player and START begins a match; and
# the same session saved half-way and resumed from its save state.
set -euo pipefail
out="$OUT/blastra"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
core="$BUILD/lib/blastra-core.so"

"$BUILD/bin/blastra-contact-sheet" "$out/sheets.png"

"$BUILD/bin/retro-run" "$core" --frames 600 --png-dir "$work/idle" --png-every 100 \
    >/dev/null 2>"$out/idle.log"
for frame in 100 300 600; do
    cp "$work/idle/$(printf 'frame-%06d.png' "$frame")" "$out/1-idle-frame-$frame.png"
done

cat >"$work/session.txt" <<'PADS'
# leave the title, join with pad 0, add a computer player, start; then walk,
# drop bombs and run from them
60 0 A
62 0 -
100 0 B
102 0 -
140 0 SELECT
142 0 -
200 0 START
202 0 -
330 0 RIGHT
345 0 B
347 0 LEFT
380 0 -
560 0 RIGHT
600 0 DOWN
616 0 B
618 0 UP
650 0 -
800 0 DOWN
830 0 RIGHT
850 0 B
852 0 LEFT
890 0 -
PADS
"$BUILD/bin/retro-run" "$core" --frames 420 --input "$work/session.txt" --png-dir "$work/session" \
    --png-every 30 --save-state "$out/session-420.state" >/dev/null 2>"$out/session.log"
cp "$work/session/frame-000090.png" "$out/2-joined.png"
cp "$work/session/frame-000180.png" "$out/3-computer-player-added.png"
cp "$work/session/frame-000420.png" "$out/4-match.png"
"$BUILD/bin/retro-run" "$core" --frames 1000 --input "$work/session.txt" --png-dir "$work/match" \
    --png-every 20 >/dev/null 2>>"$out/session.log"
for frame in 360 620 640 900; do
    cp "$work/match/$(printf 'frame-%06d.png' "$frame")" "$out/4-match-frame-$frame.png"
done

"$BUILD/bin/retro-run" "$core" --load-state "$out/session-420.state" --frames 60 --png-dir "$work/resumed" \
    --png-every 60 >/dev/null 2>"$out/resumed.log"
cp "$work/resumed/frame-000060.png" "$out/5-resumed-from-state.png"
echo "blastra: look at $out/*.png (every picture and sprite in sheets.png, title, menu, joining, match, resumed state)"
