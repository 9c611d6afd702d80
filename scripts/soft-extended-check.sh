#!/usr/bin/env bash
# Compares the software extended type with the x87 unit at length (x86-64):
#
#   scripts/soft-extended-check.sh COUNT [ARGUMENTS [SEED]]
#
# COUNT operand pairs through the four operations, the square root, the
# comparisons and the conversions, which must all agree to the bit; then
# ARGUMENTS (COUNT / 10 unless given) arguments through each logarithm and
# the exponential, whose differences are counted and must stay within one
# unit in the last place. The release check is
#
#   scripts/soft-extended-check.sh 100000000
#
# (100 million pairs and 10 million arguments, about ten minutes on one
# core). CTest runs a short version of it in every build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[ $# -ge 1 ] || { echo "usage: scripts/soft-extended-check.sh COUNT [ARGUMENTS [SEED]]" >&2; exit 2; }
source scripts/setup.sh

build=${PARCYL_CHECK_BUILD:-build-check}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
    -DPARCYL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target soft_extended_check
"$build/tests/number/soft_extended_check" "$@"
