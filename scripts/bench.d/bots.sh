#!/usr/bin/env bash
# The bomber core's computer players in seeded matches played through the
# core's libretro entry points: 1..7 computer players against an idle pad and
# against a pad pressing random buttons on several arenas, then eight
# computer players with the time of their step per frame. Prints a table and
# the figures as JSON, and checks the win rates and walks into flame against
# blastra-core/bots/match/baseline.txt (goals: win rate against an idle pad
# at least 0.95, no walk into flame, the step of 8 players under 1 ms at the
# 99th percentile).
set -euo pipefail
# The core's own log lines are dropped; the progress lines stay.
"$BUILD/bin/blastra-bots-match" --baseline "$ROOT/blastra-core/bots/match/baseline.txt" 2> >(grep --line-buffered "^bots:" >&2)
