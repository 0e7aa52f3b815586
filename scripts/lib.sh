# Shared by the scripts: paths, job count, configure and build steps.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${MIVU_JOBS:-$(nproc)}"

# The optimised build that tests, demo and benchmarks share in build/:
# -O2 without debug information, which halves compile time (GCC 12's -O3
# raises false -Wrestrict alarms inside libstdc++).
release_options=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")

# configure DIR [cmake options...]
configure() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
}

# build DIR [targets...]
build() {
    local dir="$1"
    shift
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$root/$dir" -j "$jobs" "${targets[@]}"
}

# start_demo_server DIR: for the demo steps, starts fake-jellyfin with the
# demo fixture on a free loopback port (its lines in DIR/server.log, its
# request log in DIR/requests.jsonl), stops it when the calling script ends
# and sets demo_server_url.
start_demo_server() {
    local dir="$1"
    "${BUILD:-$root/build}/bin/fake-jellyfin" --port 0 --fixture "$root/tools/fake-jellyfin/fixtures/demo.json" \
        --request-log "$dir/requests.jsonl" >"$dir/server.log" &
    demo_server_pid=$!
    trap 'kill "$demo_server_pid" 2>/dev/null; wait "$demo_server_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        grep -q "listening on" "$dir/server.log" 2>/dev/null && break
        sleep 0.05
    done
    demo_server_url=$(sed -n 's/^fake-jellyfin listening on //p' "$dir/server.log")
}
