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
# The same add-on run with glibc keeping freed page bitmaps (about 20 MB each)
# for the next page instead of handing them back to the kernel: shows how much
# of the time is the host process's allocator rather than the add-on.
GLIBC_TUNABLES=glibc.malloc.mmap_threshold=67108864:glibc.malloc.trim_threshold=268435456 \
    "$BUILD/bin/mivu-host" pdf --quiet --addon "$BUILD/lib/pdfpages.so" "$work/sample.pdf" "$work/addon2" >/dev/null
last=$(seconds)

python3 - "$start" "$middle" "$end" "$last" "$pages" <<'PY'
import sys
start, middle, end, last, pages = map(float, sys.argv[1:])
addon, peer, reuse = middle - start, end - middle, last - end
print(f"pdfpages (through mivu-host): {pages:.0f} pages in {addon:.3f} s ({addon / pages * 1000:.1f} ms a page)")
print(f"pdftoppm -jpeg quality 90:    {pages:.0f} pages in {peer:.3f} s ({peer / pages * 1000:.1f} ms a page)")
print(f"ratio pdfpages / pdftoppm: {addon / peer:.2f} (goal: at most 1.00)")
print(f"pdfpages with glibc keeping freed bitmaps: {reuse:.3f} s, ratio {reuse / peer:.2f}")
PY

echo "cached page (Open, Read, Close of 0001.jpg):"
"$BUILD/bench/pdfpages-bench" --benchmark_min_time=0.2 "$work/sample.pdf" "$BUILD/lib/pdfpages.so" 2>&1 | grep -E 'CachedPage|Benchmark|----'
