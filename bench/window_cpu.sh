#!/usr/bin/env bash
# CPU of the real window, one screen at a time: starts build/zibozabo under Xvfb, pinned to one core, lets the
# screen settle, samples /proc/PID/stat for 30 s and prints the share of that core it used, with the peak
# resident memory (VmHWM) in MB (10^6 bytes). Given a second binary (today's build, say), measures it the
# same way in the same run and prints the ratios.
#
#   bench/window_cpu.sh [BASELINE_BINARY]
#
# NEW (build/zibozabo), SAMPLE_S (30), SETTLE_S (10), CORE (the last one) and SCREENS ("title world toothbrush busstation") change
# what is measured. Needs Xvfb (installed from bench/window-deps.txt when missing). Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
NEW=${NEW:-$PWD/build/zibozabo}
BASE=${1:-}
SAMPLE_S=${SAMPLE_S:-30}
SETTLE_S=${SETTLE_S:-10}
CORE=${CORE:-$(($(nproc) - 1))}
SCREENS=${SCREENS:-"title world toothbrush busstation"}
PACK=$PWD/build/asset-pack/zibozabo/files/dial-lessons/assets/
[ -x "$NEW" ] || { echo "build first: make build" >&2; exit 1; }
[ -d "$PACK" ] || { echo "no asset pack in $PACK: make pack" >&2; exit 1; }
command -v Xvfb >/dev/null || scripts/install-deps bench/window-deps.txt

work=$(mktemp -d "${TMPDIR:-/tmp}/window-cpu.XXXXXX")
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A device that has English speech already, as after a first start: the title comes up at once.
printf '1500 tap 202 300\n2500 tap 682 470\n' >"$work/first-start.txt"
"$NEW" --headless --device-folder "$work/device" --assets-url "file://$PACK" --input "$work/first-start.txt" \
  --run-ms 15000 >/dev/null

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1400x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_mb() { awk '/^VmHWM:/ {printf "%.1f", $2 * 1024 / 1e6}' "/proc/$1/status"; }

# measure BINARY SCREEN: prints "percent peakMB"
measure() {
  trap - EXIT  # runs in a subshell, which must not take the server down when it ends
  local bin=$1 screen=$2 args=() input="$work/none.txt"
  : >"$input"
  case $screen in
    title) ;;
    world) printf '3000 tap 1120 440\n4000 tap 509 528\n' >"$input" ;;  # Play, then OK to the note on videos
    *) args=(--game-id "$screen") ;;
  esac
  rm -rf "$work/run" && cp -r "$work/device" "$work/run"
  taskset -c "$CORE" "$bin" --device-folder "$work/run" --assets-url "file://$PACK" --input "$input" "${args[@]}" \
    >/dev/null 2>&1 &
  app_pid=$!
  sleep "$SETTLE_S"
  local t0 t1
  t0=$(cpu_ticks "$app_pid")
  sleep "$SAMPLE_S"
  t1=$(cpu_ticks "$app_pid")
  local peak
  peak=$(peak_mb "$app_pid")
  kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
  app_pid=
  awk -v d=$((t1 - t0)) -v hz="$ticks" -v s="$SAMPLE_S" -v p="$peak" 'BEGIN {printf "%.2f %s\n", 100 * d / hz / s, p}'
}

printf '%-12s %10s %10s' screen cpu_% peak_MB
[ -n "$BASE" ] && printf ' %10s %10s %8s %8s' base_cpu_% base_MB cpu_x mem_x
printf '\n'
for screen in $SCREENS; do
  read -r cpu mem < <(measure "$NEW" "$screen")
  printf '%-12s %10s %10s' "$screen" "$cpu" "$mem"
  if [ -n "$BASE" ]; then
    read -r bcpu bmem < <(measure "$BASE" "$screen")
    awk -v c="$cpu" -v m="$mem" -v bc="$bcpu" -v bm="$bmem" \
      'BEGIN {printf " %10s %10s %8.2f %8.2f", bc, bm, (bc > 0 ? c / bc : 0), (bm > 0 ? m / bm : 0)}'
  fi
  printf '\n'
done
