# The program killed with SIGTERM while the GDB server runs: it closes as the
# window manager would, saves its settings, and leaves no server behind.
source "$(dirname "$0")/lib.sh"
met_simulator
start
toets ctrl+g
wacht_op_log "JLink GDB server session started."
# The server's processes, found below the program (never machine-wide).
server() {
  SERVER=
  for i in $(seq 1 50); do
    SERVER=$(nazaten_met "$BUILD/segger/JLinkGDBServer")
    [ -n "$SERVER" ] && return 0
    sleep 0.1
  done
  faal "no GDB server process"
}
server
kill -TERM "$PID"
wacht_op_einde
sleep 0.5
# shellcheck disable=SC2086
leeft $SERVER && faal "GDB server left behind"
grep -q "StopTijd=" "$HOME/.Wendlow" || faal "settings not saved on SIGTERM"

# Killed outright, the program has no say: the server still gets its
# SIGTERM from the kernel when its parent dies.
rm -f "$LOG"
start
toets ctrl+g
wacht_op_log "JLink GDB server session started."
server
kill -KILL "$PID"
wait "$PID" 2>/dev/null || true
PID=
for i in $(seq 1 20); do
  # shellcheck disable=SC2086
  leeft $SERVER || break
  sleep 0.1
done
# shellcheck disable=SC2086
leeft $SERVER && faal "GDB server left behind by a killed program"

# A server that starts a child in a session of its own and ends itself: the
# child is the program's to end at Quit, not left holding the ports.
mkdir -p "$WERK/segger"
cat >"$WERK/segger/JLinkGDBServer" <<'SH'
#!/bin/sh
setsid sh -c 'echo $$ >"$KIND_PID"; exec sleep 3141' </dev/null >/dev/null 2>&1 &
sleep 0.5 # the child is in a session of its own by then
echo "started a child and left"
SH
chmod +x "$WERK/segger/JLinkGDBServer"
export KIND_PID=$WERK/kind.pid
sed -i "s|^SeggerDir=.*|SeggerDir=$WERK/segger|" "$HOME/.Wendlow"
rm -f "$LOG"
start
toets ctrl+g
wacht_op_log "started a child and left"
for i in $(seq 1 50); do [ -s "$KIND_PID" ] && break; sleep 0.1; done
KIND=$(cat "$KIND_PID" 2>/dev/null) || faal "the server's child did not start"
leeft "$KIND" || faal "the server's child did not start"
toets ctrl+q
wacht_op_einde
sleep 0.3
leeft "$KIND" && { kill -9 "$KIND"; faal "the server's child outlived Quit"; }
echo "ok"
