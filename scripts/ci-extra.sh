#!/usr/bin/env bash
# The runs CI makes after ./test: the whole test suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, the whole test suite again on the software
# extended type (PARCYL_PORTABLE_EXTENDED=ON), the arm64 cross build with its
# tests under qemu-user, its byte-for-byte comparison with x86-64 and its
# package, then every fuzz target for 15 seconds. The build trees
# (build-asan/, build-portable/, build-arm64/, build-fuzz/) are kept for the
# next run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/sanitized-tests.sh
scripts/portable-tests.sh
scripts/cross-arm64.sh
scripts/fuzz.sh smoke 15
