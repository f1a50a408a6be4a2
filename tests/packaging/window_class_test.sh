#!/usr/bin/env bash
# Starts the app on a private X server and checks that its window's WM_CLASS
# carries the desktop entry's StartupWMClass, by which launchers group the
# window under the entry.
#
# usage: window_class_test.sh APP DESKTOP_ENTRY WORK_DIR
set -uo pipefail
app=$1 desktop=$2 work=$3

for tool in Xvfb:xvfb xprop:x11-utils xwininfo:x11-utils; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL: ${tool%%:*} is missing (Debian package ${tool#*:}; run scripts/install-deps)"; exit 1; }
done
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$expected" ] || { echo "FAIL: $desktop has no StartupWMClass"; exit 1; }

rm -rf "$work"
mkdir -p "$work/home"
chmod 700 "$work/home"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

# The server picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

# The app's settings and data go to the scratch home; the session bus is one
# that does not exist, so that no keyring is reached and none is started.
HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data \
  XDG_RUNTIME_DIR=$work/home DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus \
  QT_QPA_PLATFORM=xcb "$app" >"$work/app.log" 2>&1 &
pids+=($!)

# WM_CLASS is "instance", "class"; launchers match StartupWMClass to the
# class. Qt may show helper windows first, so wait for the expected class.
window_classes() {
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) ".*/\1/p'); do
    xprop -id "$id" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = //p'
  done
}
for _ in $(seq 300); do
  classes=$(window_classes)
  if grep -q ", \"$expected\"\$" <<<"$classes"; then
    echo "window class: $(grep ", \"$expected\"\$" <<<"$classes" | head -n 1) matches StartupWMClass=$expected"
    exit 0
  fi
  sleep 0.1
done
cat "$work/app.log"
echo "WM_CLASS of the windows shown: ${classes:-none}"
echo "FAIL: no window within 30 s has the class \"$expected\" that the desktop entry's StartupWMClass names"
exit 1
