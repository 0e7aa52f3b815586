# Shared by the scripts: paths, job count, configure and build steps.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${MIVU_JOBS:-$(nproc)}"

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
