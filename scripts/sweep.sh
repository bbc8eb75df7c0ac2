#!/usr/bin/env bash
# The project's own sweep: COUNT sections varied from the four samples by SEED, each with its
# twin moved by a shift drawn from the accepted range, run through the engines and PRANDEL /PDF
# and held to their pages (data/tests/sweep.cpp says what it holds). One line per failing
# section with its folder, a summary line last; exit 1 on any failure.
#
#   bash scripts/sweep.sh [COUNT] [SEED]     (defaults 12 and 7; SWEEP_JOBS sections at a time,
#                                             default 2; the runs stay in build/sweep/seed_SEED)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QVT_BUILD_DIR:-$root/build}
count=${1:-12}
seed=${2:-7}
jobs=${SWEEP_JOBS:-2}
[[ -f $build/build.ninja || -f $build/Makefile ]] || cmake --preset default -S "$root" >/dev/null
cmake --build "$build" -j "$jobs" --target qvt_sweep >/dev/null
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/sweep"
exec "$build/devtools/qvt_sweep" "$count" "$seed" "$jobs" "$build/sweep/seed_$seed"
