# The program killed with SIGTERM while the GDB server runs: it closes as the
# window manager would, saves its settings, and leaves no server behind.
source "$(dirname "$0")/lib.sh"
met_simulator
start
toets ctrl+g
wacht_op_log "JLink GDB server session started."
SERVER=
for i in $(seq 1 50); do
  SERVER=$(pgrep -f "$BUILD/segger/JLinkGDBServer" || true)
  [ -n "$SERVER" ] && break
  sleep 0.1
done
[ -n "$SERVER" ] || faal "no GDB server process"
kill -TERM "$PID"
wacht_op_einde
sleep 0.5
pgrep -f "$BUILD/segger/JLinkGDBServer" >/dev/null && faal "GDB server left behind"
grep -q "StopTijd=" "$HOME/.Wendlow" || faal "settings not saved on SIGTERM"

# Killed outright, the program has no say: the server still gets its
# SIGTERM from the kernel when its parent dies.
rm -f "$LOG"
start
toets ctrl+g
wacht_op_log "JLink GDB server session started."
for i in $(seq 1 50); do pgrep -f "$BUILD/segger/JLinkGDBServer" >/dev/null && break; sleep 0.1; done
pgrep -f "$BUILD/segger/JLinkGDBServer" >/dev/null || faal "no GDB server process"
kill -KILL "$PID"
wait "$PID" 2>/dev/null || true
PID=
for i in $(seq 1 20); do
  pgrep -f "$BUILD/segger/JLinkGDBServer" >/dev/null || break
  sleep 0.1
done
pgrep -f "$BUILD/segger/JLinkGDBServer" >/dev/null && faal "GDB server left behind by a killed program"
echo "ok"
