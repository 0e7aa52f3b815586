#!/usr/bin/env bash
# Writes the project's own demo tune as XM, MOD and S3M and plays each
# through the support library's audio mixer into a WAV file.
set -euo pipefail
out="$OUT/modplay"
mkdir -p "$out"
for format in xm mod s3m; do
    "$BUILD/bin/mivu-make-tune" "$out/mivu-groove.$format"
    "$BUILD/bin/modplay" "$out/mivu-groove.$format" --wav "$out/mivu-groove-$format.wav"
done
echo "modplay: listen to $out/mivu-groove-*.wav"
