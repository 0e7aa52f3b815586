#!/usr/bin/env bash
# Top Shelf: lays out a sample device with the Mivu app installed twice (by
# the system, sandboxed, and as a development install), publishes
# categories with poster thumbnails for each, and prints the shelf that the
# extension answers into $OUT/topshelf/shelf-*.json.
set -euo pipefail

dump="$BUILD/bin/topshelf-dump"
out="$OUT/topshelf"
device="$out/device"
rm -rf "$out"
mkdir -p "$device"

app_id="tv.mivu.app"
group="group.$app_id"
sandboxed_app="$device/private/var/containers/Bundle/Application/2B7E15A1/Mivu.app"
development_app="$device/Developer/Applications/Mivu.app"
container="$device/private/var/mobile/Containers/Shared/AppGroup/6C0FFEE1"

# app_bundle FOLDER: the app and its Top Shelf extension.
app_bundle() {
    local app="$1"
    mkdir -p "$app/PlugIns/TopShelf.appex"
    cat >"$app/Info.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key><string>$app_id</string>
	<key>CFBundleExecutable</key><string>Mivu</string>
	<key>CFBundleURLTypes</key>
	<array>
		<dict>
			<key>CFBundleURLName</key><string>$app_id</string>
			<key>CFBundleURLSchemes</key><array><string>mivu</string></array>
		</dict>
	</array>
</dict>
</plist>
PLIST
    cat >"$app/PlugIns/TopShelf.appex/Info.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>CFBundleIdentifier</key><string>$app_id.TopShelf</string>
	<key>CFBundleExecutable</key><string>TopShelf</string>
</dict>
</plist>
PLIST
    : >"$app/Mivu"
    : >"$app/PlugIns/TopShelf.appex/TopShelf"
}

# categories_plist: the category dictionary the app publishes.
categories_plist() {
    cat <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>movies</key>
	<dict>
		<key>categoryTitle</key><string>Recently added movies</string>
		<key>categoryItems</key>
		<array>
			<dict><key>title</key><string>The Lighthouse Keeper</string><key>thumb</key><string>lighthouse.png</string><key>url</key><string>1041</string></dict>
			<dict><key>title</key><string>Northern Lines</string><key>thumb</key><string>northern.png</string><key>url</key><string>1042</string></dict>
			<dict><key>title</key><string>Quiet Harbour</string><key>thumb</key><string>harbour.png</string><key>url</key><string>1043</string></dict>
		</array>
	</dict>
	<key>episodes</key>
	<dict>
		<key>categoryTitle</key><string>Next episodes</string>
		<key>categoryItems</key>
		<array>
			<dict><key>title</key><string>Orchard Street S1E3</string><key>thumb</key><string>orchard.png</string><key>url</key><string>2203</string></dict>
			<dict><key>title</key><string>Tidewater S2E1</string><key>thumb</key><string>tidewater.png</string><key>url</key><string>2301</string></dict>
		</array>
	</dict>
</dict>
</plist>
PLIST
}

# posters FOLDER: the thumbnails, in FOLDER/<category key>/.
posters() {
    python3 - "$1" <<'PY'
import os, struct, sys, zlib

def png(path, width, height, top, bottom, mark):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        t = y / (height - 1)
        base = [round(a + (b - a) * t) for a, b in zip(top, bottom)]
        for x in range(width):
            inside = (x - width / 2) ** 2 + (y - height * 0.4) ** 2 < (width * 0.28) ** 2
            rows += bytes(mark if inside else base)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))

folder = sys.argv[1]
posters = {
    "movies/lighthouse.png": ((20, 40, 90), (200, 120, 60), (250, 240, 200)),
    "movies/northern.png": ((10, 60, 50), (90, 200, 160), (230, 250, 240)),
    "movies/harbour.png": ((40, 40, 70), (120, 160, 200), (240, 200, 120)),
    "episodes/orchard.png": ((80, 30, 30), (230, 170, 90), (120, 200, 80)),
    "episodes/tidewater.png": ((10, 30, 60), (60, 140, 190), (250, 250, 255)),
}
for name, (top, bottom, mark) in posters.items():
    png(os.path.join(folder, name), 160, 240, top, bottom, mark)
PY
}

# Installed by the system: the categories live in the app group's user
# defaults (a binary property list), the posters in the container's caches.
app_bundle "$sandboxed_app"
mkdir -p "$container/Library/Preferences"
{
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n<key>topshelfCategories</key>\n'
    categories_plist | sed -n '/^<dict>$/,/^<\/dict>$/p'
    printf '</dict>\n</plist>\n'
} >"$out/defaults.xml"
plistutil -i "$out/defaults.xml" -o "$container/Library/Preferences/$group.plist" -f bin
rm "$out/defaults.xml"
posters "$container/Library/Caches/RA"
"$dump" --root "$device" --bundle "$sandboxed_app/PlugIns/TopShelf.appex" --container "$container" \
    >"$out/shelf-sandboxed.json"

# A development install: the categories are the property-list file
# RA/topshelf.dict in /var/mobile/Library/Caches/<group>.
app_bundle "$development_app"
shared="$device/var/mobile/Library/Caches/$group/RA"
mkdir -p "$shared"
categories_plist >"$shared/topshelf.dict"
posters "$shared"
"$dump" --root "$device" --bundle "$development_app/PlugIns/TopShelf.appex" >"$out/shelf-development.json"

echo "topshelf: sample device in $device"
echo "topshelf: shelves in $out/shelf-sandboxed.json and $out/shelf-development.json"
