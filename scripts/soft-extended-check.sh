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
# core). CTest runs a short version of it in every build. The figures of
# that run on an Intel Xeon with glibc 2.36: no mismatch in any operation,
# square root, comparison or conversion; within one unit in the last place,
#   log10, ln   1028 and 968 of 10^7 arguments anywhere, 452 and 376 of
#               10^7 doubles, 6.4 % and 7.1 % within 2^-8 of 1
#   e^x         50519 of 10^7 arguments of Pow2's far range, 18477 of 10^7
#               with |x| < 2^14, 112 of 10^7 with |x| < 2^-8
# and no differing depth or directivity text in 10^7 runs each through
# Pow2's far range (tests/number/soft_extended_check.cpp says why).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[ $# -ge 1 ] || { echo "usage: scripts/soft-extended-check.sh COUNT [ARGUMENTS [SEED]]" >&2; exit 2; }
source scripts/setup.sh

build=${PARCYL_CHECK_BUILD:-build-check}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
    -DPARCYL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target soft_extended_check
"$build/tests/number/soft_extended_check" "$@"
