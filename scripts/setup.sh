#!/usr/bin/env bash
# Installs from Debian's packages whatever the build and the tests need and
# this machine lacks. Sourced by ./run and ./test; quick when nothing is missing.

parcyl_packages=(
    build-essential cmake python3
    libgtest-dev
    nec2c  # the tests run the feed's NEC-2 deck through it (nec_deck.h); a test tool, not needed by the package
    libeigen3-dev  # the design estimates' least-squares fit and quadrature rule
    libboost-math-dev  # the full-wave solver's J0 and Y0 (header-only; headers in libboost1.74-dev)
    libopenblas-dev liblapacke-dev  # the full-wave solver's dense LU: LAPACK's zgetrf through LAPACKE on OpenBLAS
    nlohmann-json3-dev  # parcyl-calc design and fit write JSON
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-svg-dev libdxflib-dev  # the rib template's SVG and DXF
    qt6-charts-dev libqt6opengl6-dev  # the workshop window's plots (Qt Charts' CMake package needs Qt OpenGL)
    libqcustomplot-dev  # the plot of 10^6 measured deviations (QCustomPlot's Qt 6 build)
    poppler-utils python3-ezdxf  # the template tests read the PDF and the DXF back
    locales-all  # the design file's tests write and read it under de_DE, ru_RU and fr_FR
    fonts-dejavu-core fonts-dejavu-extra  # the window's font: DejaVu Sans Condensed
    xvfb xauth
    desktop-file-utils shared-mime-info appstream dpkg-dev lintian  # the package and its checks
    libxcb1-dev  # the window's check that an X display answers
    qt6-wayland  # the Wayland plugin, whose display check the tests run
    at-spi2-core dbus-daemon python3-gi gir1.2-glib-2.0  # the window read through AT-SPI
    x11-utils  # xprop and xwininfo: the window's class on X11
    clang-14 libclang-rt-14-dev  # fuzz targets and the sanitizer build
)

# Only ./benchmark installs these: Google Benchmark, and what the window
# start-up measurement builds and runs (its watcher is an X11 client).
parcyl_bench_packages=(
    libbenchmark-dev
    xvfb libx11-dev libxdamage-dev libxfixes-dev
)

parcyl_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
    done
}

parcyl_install() {
    local missing
    mapfile -t missing < <(parcyl_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "setup: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

parcyl_install "${parcyl_packages[@]}"
