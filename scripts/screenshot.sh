#!/usr/bin/env bash
# Takes a picture of the main window under Xvfb, connected to the demo's
# simulated probe: build/screenshot.png by default. The program is installed
# into a scratch folder that a mount namespace of its own shows as
# /opt/wendlow, and the demo lives in /home/demo, so the picture holds the
# paths a user would see, not the build machine's.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
UIT=$(realpath -m "${2:-$BUILD/screenshot.png}")

if [ -z "${WENDLOW_SCREENSHOT_BINNEN:-}" ]; then
  export WENDLOW_SCREENSHOT_BINNEN=1
  exec xvfb-run -a -s "-screen 0 1400x1200x24" "$0" "$BUILD" "$UIT"
fi

if [ -z "${WENDLOW_SCREENSHOT_MAP:-}" ]; then
  MAP=$(mktemp -d /tmp/wendlow-shotXXXXXX)
  trap 'rm -rf "$MAP"' EXIT
  mkdir -p "$MAP/opt" "$MAP/home/demo"
  cmake --install "$BUILD" --prefix "$MAP/opt/wendlow" >/dev/null
  export WENDLOW_SCREENSHOT_MAP=$MAP
  # Without user namespaces the picture is taken with the scratch paths.
  if unshare --map-root-user --mount true 2>/dev/null; then
    unshare --map-root-user --mount bash -c \
      'mount --bind "$WENDLOW_SCREENSHOT_MAP/opt" /opt &&
       mount --bind "$WENDLOW_SCREENSHOT_MAP/home" /home && exec "$0" "$@"' "$0" "$BUILD" "$UIT"
    exit
  fi
fi

MAP=$WENDLOW_SCREENSHOT_MAP
if [ -d /opt/wendlow/bin ] && [ -d /home/demo ]; then
  programma=/opt/wendlow/bin HOME=/home/demo
else
  programma=$MAP/opt/wendlow/bin HOME=$MAP/home/demo
fi
export HOME NO_AT_BRIDGE=1
demo=$("$programma/wendlow-demo" --prepare-only)
export HOME=$demo/home
source "$demo/omgeving"
"$programma/Wendlow" >/dev/null 2>&1 &
pid=$!
venster=$(timeout 20 xdotool search --sync --onlyvisible --name "Wendlow ARM" | head -1)
sleep 1
xdotool windowfocus --sync "$venster" 2>/dev/null || true
xdotool key ctrl+k
sleep 1.5
import -window root "$UIT"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "screenshot: $UIT"
