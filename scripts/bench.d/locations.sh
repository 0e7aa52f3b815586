#!/usr/bin/env bash
# The location rule (ShownLocation, which every logged URL goes through)
# beside libcurl's URL parser on long URLs of many parameters, one form at
# 100 KB and at 400 KB: stray '%', escapes, nested locations. Prints both
# times, their ratio and how the rule's time grows with the length (goal:
# at most 8x for 4x the text; in proportion to the length it is 4x).
set -euo pipefail
"$BUILD/bench/location-bench" "${LOCATION_BENCH_RUNS:-5}"
