# SIGTERM while a modal dialog is open: the dialog is ended first, then the
# window closes as the window manager would close it, and nothing is used
# after it is gone (this script also runs on the AddressSanitizer build).
MET_ATSPI=1
source "$(dirname "$0")/lib.sh"

# Waits for a dialog window of the program with this title to be mapped.
wacht_op_dialoog() {
  timeout 20 xdotool search --sync --onlyvisible --name "$1" >/dev/null ||
    faal "no dialog \"$1\""
}

# Ends the program with SIGTERM and checks it ended cleanly.
beeindig_met_sigterm() {
  kill -TERM "$PID"
  local i status=
  for i in $(seq 1 150); do
    if ! kill -0 "$PID" 2>/dev/null; then
      wait "$PID" && status=0 || status=$?
      break
    fi
    sleep 0.1
  done
  [ -n "$status" ] || faal "the program did not end on SIGTERM with a dialog open"
  PID=
  grep -q "AddressSanitizer" "$WERK/uitvoer.txt" && { cat "$WERK/uitvoer.txt" >&2; faal "memory error"; }
  [ "$status" = 0 ] || { cat "$WERK/uitvoer.txt" >&2; faal "exit status $status"; }
  grep -q "^StopTijd=" "$HOME/.Wendlow" || faal "settings not saved"
}

echo "- the file dialog"
start
toets ctrl+o
wacht_op_dialoog "Please select"
beeindig_met_sigterm

echo "- the question about a typed device name"
rm -f "$LOG"
start
$ATSPI tekst STM32F051R8 NIEUWE_CHIP
toets ctrl+q
wacht_op_dialoog "Confirm storing"
beeindig_met_sigterm
grep -q "NIEUWE_CHIP" "$HOME/.Wendlow" && faal "an unanswered question stored the name"
echo "ok"
