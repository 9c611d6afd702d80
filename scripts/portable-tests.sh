#!/usr/bin/env bash
# Builds the whole test suite with PARCYL_PORTABLE_EXTENDED=ON in
# build-portable/ and runs it through CTest: every figure, text and window
# test then runs on SoftExtended, the x87 format in integer arithmetic, and
# must give what it gives on the x87 unit.
#
# The command and the window run the calculation too, so the Qt parts are
# built as well; only the benchmarks are left out. The tree is kept, so a
# second run rebuilds only what changed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh

build=${PARCYL_PORTABLE_BUILD:-build-portable}
jobs=$(nproc)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPARCYL_PORTABLE_EXTENDED=ON \
    -DPARCYL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
