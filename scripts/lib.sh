# Shared by the scripts: paths, job count, configure and build steps.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${MIVU_JOBS:-$(nproc)}"

# The optimised build that tests, demo and benchmarks share in build/:
# -O2 without debug information, which halves compile time (GCC 12's -O3
# raises false -Wrestrict alarms inside libstdc++).
release_options=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")

# The sanitizer build in build-asan/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, unoptimised, and the fuzz targets linked with
# libFuzzer, so the tests, the seed replays and scripts/fuzz share one build.
# Each test program runs as four ctest tests that share its cases out.
sanitizer_options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DMIVU_SANITIZE=ON -DMIVU_FUZZ=ON
    -DMIVU_WERROR=ON -DMIVU_BENCHMARKS=OFF -DMIVU_TEST_SHARDS=4)

# configure DIR [cmake options...]
# A folder configured for another compiler than the options name is started
# afresh: CMake cannot switch the compiler of a configured folder.
configure() {
    local dir="$1"
    shift
    local cache="$root/$dir/CMakeCache.txt" option
    for option in "$@"; do
        if [[ "$option" == -DCMAKE_CXX_COMPILER=* && -e "$cache" ]] &&
            ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*${option#*=}\$" "$cache"; then
            rm -rf "${root:?}/$dir"
        fi
    done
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

# skipped_tests DIR: the reason of each GoogleTest case that ctest's last
# run in the build folder DIR skipped, one a line, whether a ctest test is
# one case or a shard of a program (GoogleTest writes the reason under the
# "file:line: Skipped" line, then "[  SKIPPED ] Suite.Case (N ms)").
skipped_tests() {
    local log="$1/Testing/Temporary/LastTest.log"
    [[ -e "$log" ]] || return 0
    awk '/^[0-9]+\/[0-9]+ Test: / { reason = "" }
         /: Skipped$/ { getline; reason = $0 }
         /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ { print (reason == "" ? "no reason given" : reason); reason = "" }' "$log"
}
