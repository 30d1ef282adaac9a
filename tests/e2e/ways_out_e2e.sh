#!/usr/bin/env bash
# The ways out a person does not choose in the window: the system's
# termination signals (logout, shutdown, Ctrl+C in a terminal), the X server
# going away or cutting the program off (xkill), and the window destroyed
# under the program. Each time a coefficient is typed first; the program must
# end by itself and leave it in Data.dat, without a question. Each way gets an
# X server of its own, so that one may be killed.
#
#   ways_out_e2e.sh IGNCALC ARTIFACTS
set -uo pipefail

igncalc=$(realpath "$1") artifacts=$(realpath -m "$2")
rm -rf "$artifacts" && mkdir -p "$artifacts"
home=$(mktemp -d)
xvfb_pid="" app_pid=""
stop() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  app_pid="" xvfb_pid=""
}
trap 'stop; rm -rf "$home"' EXIT
unset QT_QPA_PLATFORM
export ASAN_OPTIONS=detect_leaks=0

# Waits up to $2 half-seconds for the command in $1 to succeed.
await() {
  for _ in $(seq 1 "$2"); do
    eval "$1" && return 0
    sleep 0.5
  done
  return 1
}

failed=0
fail() { echo "FAILED ($way): $*"; failed=1; }

for way in TERM HUP INT lost-display windowkill windowclose; do
  app="$home/$way"
  mkdir -p "$app" && cp "$igncalc" "$app/igncalc"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display-$way" \
    2>"$artifacts/$way-xvfb.log" &
  xvfb_pid=$!
  await "[ -s '$home/display-$way' ]" 40 || { fail "no X server"; stop; continue; }
  export DISPLAY=":$(head -n 1 "$home/display-$way")"
  (cd "$app" && exec ./igncalc) >"$artifacts/$way.log" 2>&1 &
  app_pid=$!
  window=""
  await 'window=$(xdotool search --name "Калькулятор зажигания" 2>/dev/null | head -n 1); [ -n "$window" ]' 120 \
    || { fail "the window did not come up"; stop; continue; }
  sleep 1
  # Coefficient a of characteristic 1: a click selects the whole text.
  xdotool mousemove 640 187 click 1
  sleep 0.4
  xdotool type --delay 60 "40"
  sleep 0.5
  case $way in
    lost-display) kill "$xvfb_pid" ;;
    windowclose) xdotool windowclose "$window" ;;
    windowkill) xdotool windowkill "$window" ;;  # as xkill: the X connection is cut
    *) kill -"$way" "$app_pid" ;;
  esac
  if await "! kill -0 $app_pid 2>/dev/null" 40; then
    wait "$app_pid"
    echo "$way: igncalc ended with status $?" >>"$artifacts/$way.log"
  else
    fail "the program did not end"
  fi
  stop
  data="$app/Data.dat"
  if [ ! -f "$data" ]; then
    fail "Data.dat was not written"
  else
    typed=$(sed -n 14p "$data" | tr -d '\r')
    [ "$typed" = "40" ] || fail "Text4(0) in Data.dat is '$typed', typed 40"
    cp "$data" "$artifacts/$way-Data.dat"
  fi
  [ -e "$app/IgnTable.asm" ] && fail "IgnTable.asm was written without automatic saving"
done

[ "$failed" = 0 ] || exit 1
echo "e2e: every way out left the typed value in Data.dat and ended the program"
