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
