#!/usr/bin/env bash
# Demo of svgimage: the test host runs the add-on's file test, load and
# decode on our sample poster and writes PNG files a person can open: the
# poster at its own size (160 x 90 mm at 96 dpi), shrunk into a 256 x 256
# box as RGBA, and a file the file test turns away; then, in one process as
# a host browsing a folder, a picture that makes librsvg panic (its worker
# stops, the host carries on) between two that decode.
set -euo pipefail

host="$BUILD/bin/mivu-host"
sample="$ROOT/svgimage/demo/mivu-poster.svg"
out="$OUT/svgimage"
mkdir -p "$out"

{
    echo "== mivu-host svg mivu-poster.svg (own size, premultiplied ARGB)"
    "$host" svg "$sample" "$out/mivu-poster.png"
    echo
    echo "== mivu-host svg mivu-poster.svg --size 256x256 --format rgba"
    "$host" svg "$sample" "$out/mivu-poster-256.png" --size 256x256 --format rgba
    echo
    echo "== mivu-host svg on a file that is no SVG"
    printf 'plain text, no picture\n' > "$out/not-a-picture.svg"
    "$host" svg "$out/not-a-picture.svg" "$out/never-written.png" || echo "(exit code $?)"
    echo
    echo "== mivu-host svg --threads 2 on three pictures, the second of which makes librsvg panic"
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><text font-size="2e6">W</text></svg>' \
        > "$out/panic.svg"
    "$host" svg --threads 2 "$sample" "$out/first.png" "$out/panic.svg" "$out/never-written-either.png" \
        "$sample" "$out/third.png" --size 128x128 || echo "(exit code $?)"
} 2>&1 | tee "$out/svgimage.txt"
echo "svgimage demo: $out/mivu-poster.png, $out/mivu-poster-256.png, $out/svgimage.txt"
