#!/usr/bin/env bash
# librsvg's test fixtures from Debian's librsvg2-tests package: the W3C SVG
# 1.1 reference files that svgimage's tests compare with rsvg-convert, and
# the files that once crashed librsvg. Fetched into .cache/svg-tests
# (gitignored, never committed). Quiet when present.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cache="$root/.cache/svg-tests"
[[ -e "$cache/.complete" ]] && exit 0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download -qq librsvg2-tests 2>/dev/null) || {
    echo "fetch svg-tests: apt-get download failed; the svgimage comparison tests will skip" >&2
    exit 0
}
dpkg-deb -x "$work"/librsvg2-tests_*.deb "$work/tree"
fixtures="$work/tree/usr/libexec/installed-tests/RSVG/fixtures"
mkdir -p "$cache/svg1.1" "$cache/crash"
cp "$fixtures"/reftests/svg1.1/*.svg "$cache/svg1.1/"
cp "$fixtures"/crash/*.svg "$fixtures"/render-crash/*.svg "$cache/crash/" 2>/dev/null || true
touch "$cache/.complete"
echo "fetch svg-tests: $(ls "$cache/svg1.1" | wc -l) reference files, $(ls "$cache/crash" | wc -l) crash files in $cache"
