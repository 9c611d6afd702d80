#!/usr/bin/env bash
# The runs CI makes after ./test: the whole test suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, the whole test suite again on the software
# extended type (PARCYL_PORTABLE_EXTENDED=ON), then every fuzz target for 15
# seconds. The build trees (build-asan/, build-portable/, build-fuzz/) are
# kept for the next run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/sanitized-tests.sh
scripts/portable-tests.sh
scripts/fuzz.sh smoke 15
