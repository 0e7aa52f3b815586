#!/usr/bin/env bash
# Tracker modules written by others, for the tracker's comparison tests and
# benchmark: MOD files of tecnoballz-data, XM files of powermanga-data (named
# .zik there) and the S3M file of pingus-data, fetched as Debian packages
# into .cache/modules (gitignored, never committed). Quiet when present.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cache="$root/.cache/modules"
[[ -e "$cache/.complete" ]] && exit 0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$cache/mod" "$cache/xm" "$cache/s3m"
(cd "$work" && apt-get download -qq tecnoballz-data powermanga-data pingus-data 2>/dev/null) || {
    echo "fetch modules: apt-get download failed; the tracker comparison tests will skip" >&2
    exit 0
}
for deb in "$work"/*.deb; do
    dpkg-deb -x "$deb" "$work/tree"
done
cp "$work"/tree/usr/share/games/tecnoballz/musics/*.mod "$cache/mod/"
for zik in "$work"/tree/usr/share/games/powermanga/sounds/music_*.zik; do
    cp "$zik" "$cache/xm/$(basename "$zik" .zik).xm"
done
cp "$work"/tree/usr/share/games/pingus/data/music/*.s3m "$cache/s3m/"
touch "$cache/.complete"
echo "fetch modules: $(find "$cache" -type f -name '*.*m*' | wc -l) modules in $cache"
