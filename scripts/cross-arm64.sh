#!/usr/bin/env bash
# Cross-builds parcyl for arm64 (aarch64: a Raspberry Pi on Raspberry Pi OS
# 64-bit, an ARM laptop) with Debian's cross compiler and arm64 libraries,
# then on this machine:
#   1. runs the whole test suite under qemu-user (the window's suites on the
#      offscreen platform; the tests on this machine's X display and AT-SPI
#      are left to the native build);
#   2. runs parcyl-calc for every line of tests/cross/parcyl_calc_runs.txt
#      on both processors and requires the same bytes and exit status;
#   3. builds build-arm64/package/parcyl_<version>_arm64.deb.
# On arm64 long double is not the x87 format, so the calculation runs on
# SoftExtended there. The build tree build-arm64/ is kept for the next run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/setup.sh

arm64_packages=(
    crossbuild-essential-arm64 qemu-user
    libgtest-dev:arm64
    # nec2c is the host's (scripts/setup.sh): the emulated test starts it on the host
    libboost-math-dev:arm64  # the full-wave solver's Bessel functions (header-only)
    libopenblas-dev:arm64 liblapacke-dev:arm64  # the full-wave solver's dense LU (LAPACK on OpenBLAS)
    qt6-base-dev:arm64 libgl-dev:arm64 qt6-svg-dev:arm64 libdxflib-dev:arm64
    qt6-charts-dev:arm64 libqt6opengl6-dev:arm64 libxcb1-dev:arm64
    libqcustomplot-dev:arm64
    qt6-wayland:arm64  # the start-up test's Wayland display check
)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" dpkg --add-architecture arm64
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
parcyl_install "${arm64_packages[@]}"

build=build-arm64
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

# 1. The tests, each under qemu-aarch64 (CMAKE_CROSSCOMPILING_EMULATOR).
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# 2. The same digits: x86-64's parcyl-calc is the reference.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target parcyl-calc
python3 scripts/compare-runs.py tests/cross/parcyl_calc_runs.txt build/cli/parcyl-calc \
    "qemu-aarch64 $build/cli/parcyl-calc"

# 3. The package.
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
ls "$build"/package/parcyl_*_arm64.deb
