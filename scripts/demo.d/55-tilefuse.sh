#!/usr/bin/env bash
# Plays the tile puzzle in retro-run with scripted pads, in the light and the
# dark theme, and keeps a PNG of each screen: title, playing, paused, won,
# keep going and game over. The won and game-over games start from save
# files written here, the way the core stores them.
set -euo pipefail
out="$OUT/tilefuse"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

le32() {
    local v=$(($1 & 0xFFFFFFFF))
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255))
}

# save_file PATH SCORE BEST STATE E0..E15: the 688-byte game record with every
# tile at rest.
save_file() {
    local path="$1" score="$2" best="$3" state="$4"
    shift 4
    local bytes zero4='\x00\x00\x00\x00' one='\x00\x00\x80\x3f'
    bytes="$(le32 "$score")$(le32 "$best")${zero4}$(le32 "$state")"
    for _ in 1 2 3 4 5 6 7 8; do bytes+="$zero4"; done
    local index=0
    for exponent in "$@"; do
        local column=$((index % 4)) row=$((index / 4))
        bytes+="$(le32 "$exponent")$(le32 $column)$(le32 $row)$(le32 $column)$(le32 $row)"
        bytes+="${one}${one}${zero4}${zero4}${zero4}"
        index=$((index + 1))
    done
    printf "$bytes" >"$path"
}

cat >"$work/play.txt" <<'PADS'
# title, then a few moves, then the pause screen
10 0 START
12 0 -
30 0 LEFT
32 0 -
50 0 UP
52 0 -
70 0 RIGHT
72 0 -
90 0 DOWN
92 0 -
110 0 LEFT
112 0 -
140 0 START
142 0 -
PADS
cat >"$work/win.txt" <<'PADS'
# the move that makes the 2^11 tile, then keep going
20 0 LEFT
22 0 -
60 0 SELECT
62 0 -
PADS

run() {
    local name="$1" theme="$2" frames="$3"
    shift 3
    rm -rf "$work/frames"
    "$BUILD/bin/retro-run" "$BUILD/lib/tilefuse-core.so" --frames "$frames" --set "Tilefuse_theme=$theme" \
        --png-dir "$work/frames" "$@" >/dev/null 2>"$work/$name-$theme.log"
}

keep() {
    local theme="$1" frame="$2" name="$3"
    cp "$work/frames/$(printf 'frame-%06d.png' "$frame")" "$out/$name-${theme,,}.png"
}

for theme in Light Dark; do
    saves="$work/saves-$theme"
    mkdir -p "$saves"
    run play "$theme" 160 --input "$work/play.txt" --save-dir "$saves"
    keep "$theme" 5 1-title
    keep "$theme" 111 2-sliding
    keep "$theme" 135 3-playing
    keep "$theme" 155 4-paused

    save_file "$saves/Tilefuse.srm" 20280 20280 1 10 10 2 1 3 6 4 0 2 7 1 0 1 0 0 0
    run win "$theme" 100 --input "$work/win.txt" --save-dir "$saves"
    keep "$theme" 50 5-won
    keep "$theme" 95 6-keep-going

    save_file "$saves/Tilefuse.srm" 3400 24376 1 1 2 1 2 2 1 2 1 1 2 1 2 2 1 2 1
    run over "$theme" 5 --save-dir "$saves"
    keep "$theme" 5 7-game-over
done
echo "tilefuse: look at $out/*.png (light and dark theme)"
