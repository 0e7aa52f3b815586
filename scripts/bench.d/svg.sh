#!/usr/bin/env bash
# Decodes the same SVG files at the same size through svgimage and with
# rsvg-convert, side by side, and prints the time of each and their ratio.
# Both do the whole work: read the file, parse, render and write a PNG. The
# add-on runs in one process (the test host's svg job, add-on loading
# included); rsvg-convert starts once per file, so its start-up time is
# measured on an empty picture and taken out. Uses the W3C SVG 1.1 files of
# scripts/fetch.d/svg-tests.sh, or our demo poster when they are absent.
# Goal: the add-on is not slower.
set -euo pipefail
bash "$ROOT/scripts/fetch.d/svg-tests.sh"
rounds="${SVG_BENCH_ROUNDS:-3}"
files=("$ROOT"/.cache/svg-tests/svg1.1/*.svg)
[[ -e "${files[0]}" ]] || files=("$ROOT/svgimage/demo/mivu-poster.svg")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The size the add-on reports for each file; files that it or rsvg-convert
# refuse are left out of both runs.
pairs=()
for file in "${files[@]}"; do
    size=$("$BUILD/bin/mivu-host" svg --quiet "$file" "$work/probe.png" 2>/dev/null |
           sed -n 's/.*reported \([0-9]*x[0-9]*\)$/\1/p') || continue
    [[ -n "$size" ]] || continue
    rsvg-convert -w "${size%x*}" -h "${size#*x}" -o "$work/probe.png" < "$file" 2>/dev/null || continue
    pairs+=("$file" "$size")
done
count=$((${#pairs[@]} / 2))

now() { date +%s.%N; }

addon=$("$BUILD/bench/svgimage-bench" "$rounds" "$work" "${pairs[@]}")

printf '<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>' > "$work/empty.svg"
start=$(now)
for ((round = 0; round < rounds; round++)); do
    for ((i = 0; i < ${#pairs[@]}; i += 2)); do
        size="${pairs[$((i + 1))]}"
        rsvg-convert -w "${size%x*}" -h "${size#*x}" -o "$work/theirs.png" < "${pairs[$i]}"
    done
done
middle=$(now)
for ((round = 0; round < rounds; round++)); do
    for ((i = 0; i < count; i++)); do
        rsvg-convert -o "$work/empty.png" < "$work/empty.svg"
    done
done
end=$(now)

awk -v files="$count" -v rounds="$rounds" -v addon="$addon" -v start="$start" -v middle="$middle" -v end="$end" 'BEGIN {
    rsvg = middle - start
    startup = end - middle
    printf "svg: %d files x %d rounds, each at the size the add-on reports\n", files, rounds
    printf "  svgimage (in one process)           %8.3f s\n", addon
    printf "  rsvg-convert (a process per file)   %8.3f s, of which start-up %.3f s\n", rsvg, startup
    printf "  ratio svgimage / rsvg-convert without start-up: %.2f (below 1: faster)\n", addon / (rsvg - startup)
}'
