#!/usr/bin/env bash
# pdfpages against pdftoppm, whole process against whole process: the same
# pages rendered with the longer side of the crop box at 2560 pixels and
# encoded as JPEG of quality 90, run after run alternating, the median of the
# runs' ratios printed (wall clock, and processor time, which a busy machine
# disturbs less), with each side's page faults (a fresh page of memory is
# costly on some virtual machines) and the machine's load. Pages: the project's sample PDF, and 20 consecutive pages of
# each manual of scripts/fetch.d/manuals.sh. Then the time of a page served
# from the add-on's cache.
set -euo pipefail
bash "$ROOT/scripts/fetch.d/manuals.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$BUILD/bin/pdfpages-sample-pdf" "$work/sample.pdf" 8

# NAME PDF FIRST LAST, one line a document.
documents=("sample $work/sample.pdf 1 8")
manuals="$ROOT/.cache/manuals"
[[ -e "$manuals/octave.pdf" ]] && documents+=("octave-manual $manuals/octave.pdf 330 349")
[[ -e "$manuals/asymptote.pdf" ]] && documents+=("asymptote-manual $manuals/asymptote.pdf 130 149")

python3 - "$BUILD" "$work" "${documents[@]}" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time

build, work, runs = sys.argv[1], sys.argv[2], 7

# Wall-clock seconds, processor seconds (user + system) and page faults of
# one run.
def measure(command):
    start, before = time.perf_counter(), resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (time.perf_counter() - start,
            after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime,
            after.ru_minflt - before.ru_minflt)

ratios = []
for line in sys.argv[3:]:
    name, pdf, first, last = line.split()
    pages = int(last) - int(first) + 1
    out = os.path.join(work, "out")
    addon_command = [f"{build}/bin/mivu-host", "pdf", "--quiet", "--addon", f"{build}/lib/pdfpages.so", pdf,
                     os.path.join(out, "addon"), "--pages", f"{first}-{last}"]
    peer_command = ["pdftoppm", "-f", first, "-l", last, "-cropbox", "-scale-to", "2560", "-jpeg", "-jpegopt",
                    "quality=90", pdf, os.path.join(out, "peer")]
    addon, peer = [], []
    for run in range(runs):
        os.makedirs(out)
        # Which of the two goes first alternates, so neither always meets
        # the other's leftovers (written files, caches).
        if run % 2 == 0:
            addon.append(measure(addon_command))
            peer.append(measure(peer_command))
        else:
            peer.append(measure(peer_command))
            addon.append(measure(addon_command))
        shutil.rmtree(out)
    wall = statistics.median(a[0] / p[0] for a, p in zip(addon, peer))
    processor = statistics.median(a[1] / p[1] for a, p in zip(addon, peer))
    ratios.append(wall)
    a, p = statistics.median(x[0] for x in addon), statistics.median(x[0] for x in peer)
    faults = statistics.median(x[2] for x in addon), statistics.median(x[2] for x in peer)
    print(f"{name}, pages {first}-{last}: pdfpages {a:.3f} s ({a / pages * 1000:.1f} ms a page), "
          f"pdftoppm {p:.3f} s ({p / pages * 1000:.1f} ms a page), median ratio {wall:.2f} "
          f"(processor time {processor:.2f}; page faults {faults[0]:.0f} and {faults[1]:.0f}; "
          f"load {os.getloadavg()[0]:.1f})")
print(f"median ratio pdfpages / pdftoppm over {runs} runs: {', '.join(f'{r:.2f}' for r in ratios)} "
      f"(goal: at most 1.00)")
PY

echo "cached page (Open, Read, Close of 0001.jpg):"
"$BUILD/bench/pdfpages-bench" --benchmark_min_time=0.2 "$work/sample.pdf" "$BUILD/lib/pdfpages.so" 2>&1 | grep -E 'CachedPage|Benchmark|----'
