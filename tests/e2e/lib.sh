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
# And an instance lock of its own: a Wendlow the user has open is not ours.
export WENDLOW_LOCK_DIR=$WERK/slot
mkdir -p "$HOME" "$WENDLOW_LOCK_DIR"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
LOG=$XDG_STATE_HOME/Wendlow/Wendlow.log
# Ports nobody listens on now (below 10000, as the port fields allow),
# found by binding them, so the scripts can run beside each other and beside
# a developer's tools: the GDB server, the two SWO ports, and a spare.
vrije_poorten() {
  /usr/bin/python3 - "$1" <<'PY'
import random, socket, sys
gevonden = []
kandidaten = list(range(3000, 10000))
random.shuffle(kandidaten)
for p in kandidaten:
    try:
        for adres in ("0.0.0.0", "127.0.0.1"):
            s = socket.socket()
            s.bind((adres, p))
            s.close()
    except OSError:
        continue
    gevonden.append(str(p))
    if len(gevonden) == int(sys.argv[1]):
        break
print(" ".join(gevonden))
PY
}
read -r GDB_VRIJ SWO_RAUW_VRIJ SWO_OPMAAK_VRIJ RESERVE_POORT <<<"$(vrije_poorten 4)"
PID=
trap 'opruimen' EXIT

opruimen() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill -9 "$PID" 2>/dev/null || true; fi
  rm -rf "$WERK"
}

faal() { echo "FAIL: $*" >&2; [ -f "$LOG" ] && { echo "--- log:" >&2; cat "$LOG" >&2; }; exit 1; }

# The simulated board's configuration (text with \n escapes), for every
# program started after it.
sim_config() {
  printf '%b' "$1" >"$WERK/sim.ini"
  export JLINKSIM_CONFIG=$WERK/sim.ini
}

# Starts the program and connects through the simulated probe (Ctrl+K).
start_verbonden() {
  start
  toets ctrl+k
  wacht_op_log "Chip ID"
}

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

# Every process below pid $1 (children, theirs, ...).
nazaten() {
  local kind
  for kind in $(pgrep -P "$1" || true); do
    echo "$kind"
    nazaten "$kind"
  done
}

# The processes below the program whose command line holds the text: only
# what this script started is looked at, never the machine's other work.
nazaten_met() {
  local p
  [ -n "$PID" ] || return 0
  for p in $(nazaten "$PID"); do
    tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -qF -- "$1" && echo "$p"
  done
  return 0
}

# Whether any of the given processes still runs (a zombie does not).
leeft() {
  local p toestand
  for p in "$@"; do
    toestand=$(sed 's/.*) //' "/proc/$p/stat" 2>/dev/null | cut -d' ' -f1) || continue
    [ -n "$toestand" ] && [ "$toestand" != Z ] && return 0
  done
  return 1
}

# The simulated probe as the library, a settings file with the tool folders
# and one STM32F103ZE target on SWD.
met_simulator() {
  export WENDLOW_JLINK_LIB=$BUILD/lib/libjlinksim.so
  export JLINKSIM_STATE=$WERK/state
  CALLS=$JLINKSIM_STATE/calls.log
  rm -rf "$JLINKSIM_STATE"
  mkdir -p "$JLINKSIM_STATE"
  cat > "$HOME/.Wendlow" <<CFG
[Configuratie]
SeggerDir=$BUILD/segger
ARMDir=$BUILD/toolchain
DDDpad=/usr/bin/ddd
Debugpoort=${GDB_POORT:-$GDB_VRIJ}
SWORauwPoort=$SWO_RAUW_VRIJ
SWOFormattedPoort=$SWO_OPMAAK_VRIJ
[Configuratie/Targets]
NumberOfTargets=1
DebugTarget0=STM32F103ZE
CPUFreq0=72000000
DebugInterface0=1
BestandPad0=$BUILD/fixtures/blink.elf
SerNumberID0=123456789
CFG
}
