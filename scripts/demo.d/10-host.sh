#!/usr/bin/env bash
# Demo of the test host: loads the test add-on with mivu-host, shows its
# interface versions and the life of one instance as the host saw it.
set -euo pipefail

host="$BUILD/bin/mivu-host"
addon="$BUILD/lib/mivu-test-addon.so"
out="$OUT/host"
mkdir -p "$out/user"

{
    echo "== mivu-host versions $(basename "$addon")"
    "$host" versions "$addon"
    echo
    echo "== mivu-host instance $(basename "$addon") 102 demo-instance"
    "$host" instance --user-dir "$out/user" "$addon" 102 demo-instance
} | tee "$out/test-addon.txt"
echo "host demo: $out/test-addon.txt"
