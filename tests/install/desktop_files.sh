#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators without a single remark.
#     desktop_files.sh SOURCE_DIR
set -euo pipefail
cd "$1/desktop"
out=$(desktop-file-validate org.zibozabo.clock.desktop 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
appstreamcli validate --no-net --pedantic org.zibozabo.clock.metainfo.xml
