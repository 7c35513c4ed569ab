# Killed while it saves, between writing the new settings and putting them in
# place: the next start finds the old file or the new one, never none.
source "$(dirname "$0")/lib.sh"
command -v strace >/dev/null || faal "strace is needed for this test"
met_simulator
cp "$HOME/.Wendlow" "$WERK/oud.ini"

# Every rename of the program (and only of the program) kills it on the spot.
strace -f -qq -o /dev/null -e trace=rename,renameat,renameat2 \
  -e inject=rename,renameat,renameat2:signal=SIGKILL "$WENDLOW" >"$WERK/uitvoer.txt" 2>&1 &
PID=$!
VENSTER=$(timeout 20 xdotool search --sync --onlyvisible --name "Wendlow ARM" | head -1) ||
  faal "the window did not appear"
# The program is strace's child (another Wendlow of this build may run beside).
PROGRAMMA=$(nazaten_met "$WENDLOW")
[ -n "$PROGRAMMA" ] || faal "the program runs, but not below strace"
toets ctrl+q
# strace itself may wait for helpers the program started; the program is
# what must be gone.
for i in $(seq 1 100); do
  # shellcheck disable=SC2086
  leeft $PROGRAMMA || break
  sleep 0.1
done
# shellcheck disable=SC2086
leeft $PROGRAMMA && faal "the program was not killed at its rename"
kill -KILL "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
PID=
[ -s "$HOME/.Wendlow" ] || faal "no settings file after a kill during the save"
grep -q "^DebugTarget0=STM32F103ZE$" "$HOME/.Wendlow" || faal "the targets were lost"
echo "ok"
