# Shared helpers of the end-to-end tests: the built program, run as a user
# would, in a HOME of its own, driven from outside with the keyboard.
set -euo pipefail
# Scripts that set MET_ATSPI read the window through the accessibility tree:
# they run again on a session bus of their own (before anything is made
# here, so nothing is left behind by the first run) with the bridge on.
if [ -n "${MET_ATSPI:-}" ]; then
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"
  unset NO_AT_BRIDGE
  ATSPI="/usr/bin/python3 $(dirname "$0")/atspi.py"
fi
BUILD=$(cd "$1" && pwd)
WENDLOW=$BUILD/bin/Wendlow
WERK=$(mktemp -d /tmp/wendlow-e2eXXXXXX)
export HOME=$WERK/home
export XDG_STATE_HOME=$HOME/.local/state
# Probe locks of this script's own: scripts beside each other do not share them.
export XDG_RUNTIME_DIR=$WERK/run
mkdir -p "$HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
LOG=$XDG_STATE_HOME/Wendlow/Wendlow.log
# Each test script has ports of its own (below 10000, as the port fields
# allow), so the scripts can run beside each other and beside a developer's tools.
POORT_BASIS=$((9500 + 10 * ($(cksum <<<"$0" | cut -d' ' -f1) % 40)))
PID=
trap 'opruimen' EXIT

opruimen() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -9 "$PID" 2>/dev/null || true; fi
  rm -rf "$WERK"
}

faal() { echo "FAIL: $*" >&2; [ -f "$LOG" ] && { echo "--- log:" >&2; cat "$LOG" >&2; }; exit 1; }

# Starts the program and waits until its window is on screen.
start() {
  "$WENDLOW" >"$WERK/uitvoer.txt" 2>&1 &
  PID=$!
  # Generous: a settings file with thousands of targets fills its lists slowly.
  VENSTER=$(timeout 60 xdotool search --sync --onlyvisible --name "Wendlow ARM" | head -1) ||
    faal "the window did not appear"
  wacht_op_log "SWD mode first"
}

# Keys go to the focused window, as when a user types (events sent to a
# window directly are ignored by GTK).
toets() {
  xdotool windowfocus --sync "$VENSTER" 2>/dev/null || true
  xdotool key "$@"
  sleep 0.3
}

# Waits until the log file holds the text (fixed string).
wacht_op_log() {
  local i
  for i in $(seq 1 200); do
    grep -qF -- "$1" "$LOG" 2>/dev/null && return 0
    sleep 0.1
  done
  faal "no log line with: $1"
}

wacht_op_einde() {
  local i
  for i in $(seq 1 300); do
    kill -0 "$PID" 2>/dev/null || { wait "$PID" || true; PID=; return 0; }
    sleep 0.1
  done
  faal "the program did not end"
}

# The simulated probe as the library, a settings file with the tool folders
# and one STM32F103ZE target on SWD.
met_simulator() {
  export WENDLOW_JLINK_LIB=$BUILD/lib/libjlinksim.so
  export JLINKSIM_STATE=$WERK/state
  rm -rf "$JLINKSIM_STATE"
  mkdir -p "$JLINKSIM_STATE"
  cat > "$HOME/.Wendlow" <<CFG
[Configuratie]
SeggerDir=$BUILD/segger
ARMDir=$BUILD/toolchain
DDDpad=/usr/bin/ddd
Debugpoort=${GDB_POORT:-$((POORT_BASIS + 1))}
SWORauwPoort=$((POORT_BASIS + 2))
SWOFormattedPoort=$((POORT_BASIS + 3))
[Configuratie/Targets]
NumberOfTargets=1
DebugTarget0=STM32F103ZE
CPUFreq0=72000000
DebugInterface0=1
BestandPad0=$BUILD/fixtures/blink.elf
SerNumberID0=123456789
CFG
}
