#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays a first start of the installed program, run from
# another folder with no asset server named: it must find its own files, download its speech from the
# asset pack installed with it and reach the title screen.
#     installed_app.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/zz-installed.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
app=$work/prefix/bin/zibozabo
pack=$work/prefix/share/zibozabo/asset-pack/zibozabo/files/dial-lessons/assets
[ -f "$pack/downloadinfo_v3.xml" ] || fail "no asset pack installed"
# The program knows no path of the tree it was built from.
if readelf -p .rodata -p .data "$app" | grep -qF "$source"; then fail "the program holds the source path $source"; fi
[ "$("$app" --version)" = "zibozabo $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
  fail "--version prints '$("$app" --version)'"

mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
printf '1500 tap 202 300\n2500 tap 682 470\n' >input.txt   # English, then START
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config "$app" --headless --device-folder device --input input.txt \
  --run-ms 14000 --log run.log 2>stderr.txt || { cat stderr.txt; fail "the installed program failed"; }
grep -qF "start file://$pack//speech_en.zip" run.log || { grep -m5 AssetDownload run.log; fail "speech not fetched from the bundled pack"; }
grep -q " notify SHOW_WELCOME_SCREEN_CMD" run.log || fail "no title screen"
grep -q "sound start" run.log || fail "no sound played"
# A relative --device-folder lies in the folder the program was started in.
[ -f device/data.xml ] && [ -d device/assets/assets_en/speech ] || fail "the device folder is not ./device"
echo "installed app: title screen reached from $work/elsewhere"
