#!/usr/bin/env bash
# The PVR add-on's channel loader against curl: 5000 channels and seven days
# of guide for 200 channels from the fake server, loaded through the client
# and fetched raw with curl, side by side in one run. Prints both times,
# their ratio and the peak memory. Goal: at most 1.2x the raw transfer, and
# the loader's processor time at most 1.25x that of jsoncpp alone over the
# same answers. Fails when the loaded records differ from the pinned hash.
set -euo pipefail
"$BUILD/bench/pvr-load-bench" "${PVR_LOAD_BENCH_ROUNDS:-3}"
