#!/usr/bin/env bash
# svgimage beside rsvg-convert, in one run, on the W3C SVG 1.1 files of
# scripts/fetch.d/svg-tests.sh (our demo poster when they are absent), each
# drawn at its own size and written as a PNG:
# - processor time: the test host's svg job decoding every file in one
#   process, one at a time (add-on start, its workers and the PNG writing
#   included), against rsvg-convert once per file, its start-up (measured on
#   an empty picture) taken out. Goal: no more than rsvg-convert's.
# - pictures per second on 8 threads against one: the svg job with
#   --threads 8 and --threads 1, and rsvg-convert run 8 at a time and one at
#   a time. Goal: svgimage at least 3x.
# - memory: the most the test host and its workers hold at once while they
#   decode an ordinary picture, a hostile one (a pattern tile scaled 3000
#   times through a <use>, or 60 masks over 4000 x 4000) and the ordinary
#   one again, beside the host's own memory and rsvg-convert's on the same
#   picture. Goal: the tree stays under the host's own memory plus the
#   worker's limit (1024 MiB).
set -euo pipefail
bash "$ROOT/scripts/fetch.d/svg-tests.sh"
rounds="${SVG_BENCH_ROUNDS:-3}"
files=("$ROOT"/.cache/svg-tests/svg1.1/*.svg)
[[ -e "${files[0]}" ]] || files=("$ROOT/svgimage/demo/mivu-poster.svg")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
host="$BUILD/bin/mivu-host"
watch="$BUILD/bench/svgimage-bench"

# Files that either side refuses are left out of both: ours are those whose
# PNG one run of the svg job over all of them wrote.
probes=()
for ((i = 0; i < ${#files[@]}; i++)); do
    probes+=("${files[$i]}" "$work/probe-$i.png")
done
"$host" svg --quiet --threads 8 "${probes[@]}" >/dev/null 2>&1 || true
usable=()
for ((i = 0; i < ${#files[@]}; i++)); do
    [[ -e "$work/probe-$i.png" ]] || continue
    rsvg-convert -o "$work/probe.png" < "${files[$i]}" 2>/dev/null || continue
    usable+=("${files[$i]}")
done
list=()
for ((round = 0; round < rounds; round++)); do
    list+=("${usable[@]}")
done
count=${#list[@]}
pairs=()
for ((i = 0; i < count; i++)); do
    pairs+=("${list[$i]}" "$work/ours-$i.png")
done
printf '<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1"/>' > "$work/empty.svg"
empties=()
for ((i = 0; i < count; i++)); do
    empties+=("$work/empty.svg")
done

# measure COMMAND...: "WALL PROCESSOR" in seconds, the processor time of
# the command and of every process it waited for.
measure() {
    local TIMEFORMAT='%R %U %S'
    { time "$@" >/dev/null 2>&1; } 2>"$work/time"
    awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$work/time"
}
# rsvg_convert_each PARALLEL FILE...: rsvg-convert on each file, PARALLEL at a time.
rsvg_convert_each() {
    local parallel="$1"
    shift
    printf '%s\0' "$@" | xargs -0 -P "$parallel" -n 1 bash -c 'rsvg-convert -o "$0.theirs.png" < "$0"'
}
export -f rsvg_convert_each

cp "${usable[@]}" "$work/" 2>/dev/null || true
ours1=$(measure "$host" svg --quiet --threads 1 "${pairs[@]}")
ours8=$(measure "$host" svg --quiet --threads 8 "${pairs[@]}")
copies=()
for file in "${list[@]}"; do
    copies+=("$work/$(basename "$file")")
done
theirs1=$(measure bash -c 'rsvg_convert_each 1 "$@"' _ "${copies[@]}")
theirs8=$(measure bash -c 'rsvg_convert_each 8 "$@"' _ "${copies[@]}")
startup=$(measure bash -c 'rsvg_convert_each 1 "$@"' _ "${empties[@]}")

awk -v files="${#usable[@]}" -v rounds="$rounds" -v count="$count" -v ours1="$ours1" -v ours8="$ours8" \
    -v theirs1="$theirs1" -v theirs8="$theirs8" -v startup="$startup" 'BEGIN {
    split(ours1, o1, " "); split(ours8, o8, " "); split(theirs1, t1, " "); split(theirs8, t8, " ")
    split(startup, s, " ")
    printf "svg: %d files x %d rounds, each at its own size\n", files, rounds
    printf "  processor time: svgimage %.2f s (in one process), rsvg-convert %.2f s, of which start-up %.2f s\n", o1[2], t1[2], s[2]
    printf "    ratio svgimage / rsvg-convert without start-up: %.2f (goal: 1 at most)\n", o1[2] / (t1[2] - s[2])
    printf "  pictures per second: svgimage %.1f on 1 thread, %.1f on 8: %.2fx (goal: 3x at least)\n", count / o1[1], count / o8[1], o1[1] / o8[1]
    printf "                       rsvg-convert %.1f one at a time, %.1f 8 at a time: %.2fx\n", count / t1[1], count / t8[1], t1[1] / t8[1]
}'

# The hostile pictures, and an ordinary one.
ordinary="${usable[0]}"
{
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><defs>'
    printf '<pattern id="p" width="10" height="10" patternUnits="userSpaceOnUse"><rect width="5" height="5" fill="blue"/></pattern>'
    printf '<rect id="r" width="1" height="1" fill="url(#p)"/></defs><use href="#r" transform="scale(3000)"/></svg>'
} > "$work/tile.svg"
{
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="4000">'
    printf '<mask id="m0"><rect width="4000" height="4000" fill="white"/></mask>'
    for ((i = 1; i < 60; i++)); do
        printf '<mask id="m%d"><rect width="4000" height="4000" fill="white" mask="url(#m%d)"/></mask>' "$i" "$((i - 1))"
    done
    printf '<rect width="4000" height="4000" mask="url(#m59)"/></svg>'
} > "$work/masks.svg"
echo "  memory, in MiB (most held at once; the worker's limit is 1024):"
for hostile in tile masks; do
    # The watcher's own line comes last, after what the command printed.
    read -r own tree status < <("$watch" "$host" svg --quiet "$ordinary" "$work/a.png" "$work/$hostile.svg" \
        "$work/b.png" "$ordinary" "$work/c.png" 2>/dev/null | tail -n 1)
    read -r _ theirs _ < <("$watch" timeout 60 rsvg-convert -o "$work/theirs.png" "$work/$hostile.svg" 2>/dev/null |
        tail -n 1)
    awk -v name="$hostile" -v own="$own" -v tree="$tree" -v status="$status" -v theirs="$theirs" 'BEGIN {
        printf "    %-5s svgimage: host %.0f, host and workers %.0f (%s the host plus 1024; exit %d), rsvg-convert %.0f\n",
            name, own, tree, tree <= own + 1024 ? "under" : "OVER", status, theirs
    }'
done
