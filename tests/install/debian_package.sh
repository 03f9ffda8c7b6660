#!/usr/bin/env bash
# `make package` in a temporary folder: a .deb that carries the program, its files, the asset pack and the
# desktop files, and depends on the libraries the program links and on the font packages of files/fonts.xml.
#     debian_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zz-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/zibozabo_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libcairo2 libpango-1.0-0 libcurl4 libzip4 libmpg123-0 libpugixml1v5 \
               $(sed -n 's/.*package="\([^"]*\)".*/\1/p' "$source/files/fonts.xml" | sort -u); do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/zibozabo ./usr/share/zibozabo/files/fonts.xml \
            ./usr/share/zibozabo/asset-pack/zibozabo/files/dial-lessons/assets/downloadinfo_v3.xml \
            ./usr/share/applications/org.zibozabo.clock.desktop ./usr/share/metainfo/org.zibozabo.clock.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.zibozabo.clock.svg \
            ./usr/share/icons/hicolor/48x48/apps/org.zibozabo.clock.png; do
  grep -qF " $path" <<<"$contents" || fail "the package lacks $path"
done
echo "package: $(basename "$deb"), Depends: $depends"
