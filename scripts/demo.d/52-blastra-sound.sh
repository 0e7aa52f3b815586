#!/usr/bin/env bash
# The bomber core's sound: each sound effect as a WAV file and each music
# module as the core carries them (made again by the build's sound builder),
# each module played for 30 s through modplay, and a minute of the core's
# own output (retro-run --wav): the idle menu for 20 s, then a match in
# which pad 0 walks about dropping bombs.
set -euo pipefail
out="$OUT/blastra/sound"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

"$BUILD/bin/blastra-sound-builder" "$out"
for module in "$out"/music-*.xm "$out"/music-*.mod; do
    "$BUILD/bin/modplay" "$module" --seconds 30 --wav "${module%.*}.wav" >/dev/null 2>&1
done

cat >"$work/match.txt" <<'PADS'
# the menu plays for 20 s; then join with pad 0, add a computer player, start
1200 0 A
1202 0 -
1240 0 B
1242 0 -
1280 0 SELECT
1282 0 -
1340 0 START
1342 0 -
1400 0 RIGHT
1440 0 DOWN
1470 0 B
1472 0 -
1480 0 UP
1530 0 LEFT
1600 0 -
1900 0 DOWN
1960 0 B
1962 0 RIGHT
2020 0 -
PADS
"$BUILD/bin/retro-run" "$BUILD/lib/blastra-core.so" --frames 3600 --input "$work/match.txt" \
    --wav "$out/core-menu-and-match.wav" >/dev/null 2>"$out/core.log"
echo "blastra sound: listen to $out/effect-*.wav, $out/music-*.wav and $out/core-menu-and-match.wav"
