#!/usr/bin/env bash
# Renders tracker modules at 48 kHz through our audio mixer and through
# libxmp side by side and prints the time of each and their ratio. Uses the
# Debian game modules of scripts/fetch.d/modules.sh, or the project's own
# demo tune when they are absent.
set -euo pipefail
bash "$ROOT/scripts/fetch.d/modules.sh"
modules=("$ROOT"/.cache/modules/*/*.{mod,xm,s3m})
existing=()
for m in "${modules[@]}"; do
    [[ -e "$m" ]] && existing+=("$m")
done
if ((${#existing[@]} == 0)); then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    for format in xm mod s3m; do
        "$BUILD/bin/mivu-make-tune" "$work/mivu-groove.$format" >/dev/null
        existing+=("$work/mivu-groove.$format")
    done
fi
"$BUILD/bench/modules-bench" 60 "${existing[@]}"
