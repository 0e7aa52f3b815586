#!/usr/bin/env bash
# Two large manuals from Debian documentation packages, for the pdfpages
# benchmark: the GNU Octave manual of octave-doc (1158 pages of text, plots
# drawn as vectors, fonts the file does not embed) and the Asymptote manual of
# asymptote-doc (vector figures and raster images). Fetched into
# .cache/manuals (gitignored, never committed). Quiet when present.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cache="$root/.cache/manuals"
[[ -e "$cache/.complete" ]] && exit 0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download -qq octave-doc asymptote-doc 2>/dev/null) || {
    echo "fetch manuals: apt-get download failed; scripts/bench pdf times the sample PDF only" >&2
    exit 0
}
for deb in "$work"/*.deb; do
    dpkg-deb -x "$deb" "$work/tree"
done
mkdir -p "$cache"
cp "$work/tree/usr/share/doc/octave/octave.pdf" "$work/tree/usr/share/doc/asymptote/asymptote.pdf" "$cache/"
touch "$cache/.complete"
echo "fetch manuals: $(ls "$cache" | wc -l) manuals in $cache"
