#!/usr/bin/env bash
# Demo of pdfpages: draws the project's own sample PDF (cairo), then has
# mivu-host open it as a folder through the add-on and write every page file
# it reads back as a JPEG into demo-out/pdfpages/pages/.
set -euo pipefail

out="$OUT/pdfpages"
mkdir -p "$out"
"$BUILD/bin/pdfpages-sample-pdf" "$out/sample.pdf" 6
"$BUILD/bin/mivu-host" pdf --quiet --addon "$BUILD/lib/pdfpages.so" "$out/sample.pdf" "$out/pages" \
    | tee "$out/pdf-job.txt"
echo "pdfpages demo: $out/sample.pdf -> $out/pages/ (open the .jpg files)"
