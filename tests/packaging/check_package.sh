#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the Debian package,
# then checks what a desktop and a user would find:
#   the installed parcyl-calc computes, the installed window starts,
#   the desktop entry and the metainfo validate, the MIME type builds,
#   the package holds the programs, the entry, the icons, the compressed
#   manual pages, the changelog and the copyright; lintian finds no error;
#   the programs are linked with full RELRO.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# A cross build's programs run through its emulator (qemu-aarch64).
read -r -a run <<<"${PARCYL_TEST_EMULATOR:-}"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix

golden=$(dirname "$0")/../golden/1000_2000_1296.trace
"${run[@]}" "$prefix/bin/parcyl-calc" --mark , --trace 1000 2000 1296 > "$work/trace"
cmp -s "$work/trace" "$golden" || fail "installed parcyl-calc printed $(diff "$golden" "$work/trace")"

# The window keeps running until it is closed: still running after two
# seconds means it started.
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "${run[@]}" "$prefix/bin/parcyl" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "installed parcyl ended with status $status instead of running"

desktop-file-validate "$prefix/share/applications/org.parcyl.Parcyl.desktop" || fail "desktop entry"
# The MIME type builds into a database that knows *.parcyl, and the entry
# opens that type.
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" || fail "the MIME type does not build"
grep -q '^[0-9]*:application/x-parcyl-design:\*\.parcyl$' "$prefix/share/mime/globs2" ||
    fail "the MIME database has no *.parcyl: $(cat "$prefix/share/mime/globs2")"
grep -qx 'MimeType=application/x-parcyl-design;' "$prefix/share/applications/org.parcyl.Parcyl.desktop" ||
    fail "the desktop entry does not open design files"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.parcyl.Parcyl.metainfo.xml" >/dev/null ||
    fail "metainfo: $(appstreamcli validate --no-net "$prefix/share/metainfo/org.parcyl.Parcyl.metainfo.xml")"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(ls "$work"/package/parcyl_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/parcyl ./usr/bin/parcyl-calc \
            ./usr/share/applications/org.parcyl.Parcyl.desktop \
            ./usr/share/metainfo/org.parcyl.Parcyl.metainfo.xml \
            ./usr/share/icons/hicolor/32x32/apps/org.parcyl.Parcyl.png \
            ./usr/share/icons/hicolor/128x128/apps/org.parcyl.Parcyl.png \
            ./usr/share/icons/hicolor/scalable/apps/org.parcyl.Parcyl.svg \
            ./usr/share/man/man1/parcyl.1.gz ./usr/share/man/man1/parcyl-calc.1.gz \
            ./usr/share/mime/packages/org.parcyl.Parcyl.xml ./usr/share/doc/parcyl/parcyl-file.md \
            ./usr/share/doc/parcyl/changelog.Debian.gz ./usr/share/doc/parcyl/copyright; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends has no Qt Widgets: $depends"
grep -q 'libqcustomplot2.1-qt6' <<<"$depends" || fail "Depends has no QCustomPlot: $depends"
# The full-wave solver's dense LU: LAPACKE on OpenBLAS, found by shlibdeps.
grep -q 'liblapacke' <<<"$depends" || fail "Depends has no LAPACKE: $depends"
grep -q 'libopenblas0' <<<"$depends" || fail "Depends has no OpenBLAS: $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

# Errors fail the package; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" > "$work/lintian" 2>&1 ||
    fail "lintian: $(grep -v '^running with root' "$work/lintian")"
grep '^[WI]:' "$work/lintian" || true

dpkg-deb -x "$deb" "$work/unpacked"
for program in parcyl parcyl-calc; do
    readelf -d "$work/unpacked/usr/bin/$program" | grep -q 'BIND_NOW' || fail "$program lacks full RELRO (-z now)"
done
metainfo=$work/unpacked/usr/share/metainfo/org.parcyl.Parcyl.metainfo.xml
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metainfo licence"
grep -q '<screenshot' "$metainfo" && fail "metainfo names a screenshot address, but PARCYL_SCREENSHOT_URL is not set"
grep -qx 'StartupWMClass=parcyl' "$work/unpacked/usr/share/applications/org.parcyl.Parcyl.desktop" ||
    fail "desktop entry without StartupWMClass"
echo "package ok: $(basename "$deb")"
