#!/usr/bin/env bash
# pdfpages against pdftoppm: the same pages of the project's sample PDF
# rendered at 2560 pixels and encoded as JPEG of quality 90, side by side in
# one run, and the time of a page served from the add-on's cache.
set -euo pipefail

pages=8
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$BUILD/bin/pdfpages-sample-pdf" "$work/sample.pdf" "$pages"

seconds() { python3 -c 'import sys,time; print(f"{time.perf_counter():.6f}")'; }

start=$(seconds)
"$BUILD/bin/mivu-host" pdf --quiet --addon "$BUILD/lib/pdfpages.so" "$work/sample.pdf" "$work/addon" >/dev/null
middle=$(seconds)
pdftoppm -jpeg -jpegopt quality=90 -scale-to 2560 "$work/sample.pdf" "$work/peer"
end=$(seconds)

python3 - "$start" "$middle" "$end" "$pages" <<'PY'
import sys
start, middle, end, pages = map(float, sys.argv[1:])
addon, peer = middle - start, end - middle
print(f"pdfpages (through mivu-host): {pages:.0f} pages in {addon:.3f} s ({addon / pages * 1000:.1f} ms a page)")
print(f"pdftoppm -jpeg quality 90:    {pages:.0f} pages in {peer:.3f} s ({peer / pages * 1000:.1f} ms a page)")
print(f"ratio pdfpages / pdftoppm: {addon / peer:.2f} (goal: at most 1.00)")
PY

echo "cached page (Open, Read, Close of 0001.jpg):"
"$BUILD/bench/pdfpages-bench" --benchmark_min_time=0.2 "$work/sample.pdf" "$BUILD/lib/pdfpages.so" 2>&1 | grep -E 'CachedPage|Benchmark|----'
