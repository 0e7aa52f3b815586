#!/usr/bin/env bash
# The PVR add-on at work: starts fake-jellyfin with the demo fixture (three
# channels, a week of guide around today, timers and recordings) on a free
# loopback port and takes tivra-pvr.so through mivu-host pvr as a user would:
# log in, list channels and groups, read a day of guide, resolve live
# streams, list recordings and timers, add a timer and delete it again, test
# the connection, log in again with Quick Connect (the code approved from the
# first login, as from another device) and log out. Each step's output (tables, and JSON where
# the step says so) goes to $OUT/pvr/NN-STEP.txt, the add-on's log to
# $OUT/pvr/addon.log and the server's request log to $OUT/pvr/requests.jsonl.
set -euo pipefail
source "$ROOT/scripts/lib.sh"

host="$BUILD/bin/mivu-host"
addon="$BUILD/lib/tivra-pvr.so"
out="$OUT/pvr"
mkdir -p "$out/user"
start_demo_server "$out"
echo "string jellyfinServerAddress $demo_server_url" >"$out/pvr.settings"

step=0
# pvr NAME TASK...: one run of the job, its output kept as NN-NAME.txt.
pvr() {
    local name="$1"
    shift
    step=$((step + 1))
    local file
    file="$out/$(printf '%02d' "$step")-$name.txt"
    {
        echo "\$ mivu-host pvr $*"
        "$host" pvr --settings "$out/pvr.settings" --user-dir "$out/user/" --addon-dir "$ROOT/tivra-pvr" \
            "$addon" "$@" 2>>"$out/addon.log"
    } >"$file"
    cat "$file"
    echo
}

pvr login login demo <<<"demo-password"
pvr channels channels
pvr groups groups
pvr guide guide 1 24
pvr stream-news stream 1
pvr stream-sports stream "demo sports"
pvr recordings recordings
pvr timers timers
pvr add-timer add-timer 1 "late film"
# The new timer's id, from the JSON list (members one a line, "id" before "title").
id=$("$host" pvr --quiet --json --settings "$out/pvr.settings" --user-dir "$out/user/" "$addon" timers |
    awk '/"id" :/ { gsub(/[^0-9]/, ""); id = $0 } /"title" : "Late Film"/ { print id; exit }')
pvr delete-timer delete-timer "$id"
pvr json-channels --json channels
pvr test-connection test-connection

# Quick Connect: the add-on shows a code and waits; the demo user, logged in
# already, approves it through the server's "/QuickConnect/Authorize" as a
# second device would.
quick_connect_login() {
    step=$((step + 1))
    local file token code=""
    file="$out/$(printf '%02d' "$step")-login-quick-connect.txt"
    token=$(sed -n 's/^string jellyfinAccessToken //p' "$out/pvr.settings")
    echo "\$ mivu-host pvr login --quick-connect" >"$file"
    "$host" pvr --settings "$out/pvr.settings" --user-dir "$out/user/" --addon-dir "$ROOT/tivra-pvr" \
        "$addon" login --quick-connect >>"$file" 2>>"$out/addon.log" &
    local login=$!
    for _ in $(seq 300); do
        code=$(sed -n 's/.*and enter the code \([0-9]*\).*/\1/p' "$file")
        [[ -n "$code" ]] && break
        sleep 0.05
    done
    if [[ -z "$code" ]]; then
        echo "pvr demo: the Quick Connect login showed no code" >&2
        kill "$login"
        return 1
    fi
    curl -sf -X POST -d "" -H "Authorization: MediaBrowser Token=\"$token\"" \
        "$demo_server_url/QuickConnect/Authorize?code=$code" >/dev/null
    wait "$login"
    cat "$file"
    echo
}
quick_connect_login
pvr logout logout
echo "pvr demo: $out/ (one file per step, addon.log, requests.jsonl)"
