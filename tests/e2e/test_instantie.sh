# A second start while Wendlow runs asks first. No ends it; Yes opens a window
# that warns it will not save, and indeed leaves the settings file alone.
MET_ATSPI=1
source "$(dirname "$0")/lib.sh"

start
EERSTE=$PID

tweede() {
  "$WENDLOW" >"$WERK/tweede.txt" 2>&1 &
  TWEEDE=$!
  timeout 20 xdotool search --sync --onlyvisible --name "^Wendlow$" >/dev/null ||
    faal "no question from the second start"
}

echo "- No"
tweede
$ATSPI knop No
for i in $(seq 1 100); do kill -0 "$TWEEDE" 2>/dev/null || break; sleep 0.1; done
kill -0 "$TWEEDE" 2>/dev/null && faal "No did not end the second start"
kill -0 "$EERSTE" 2>/dev/null || faal "the first instance went away"

echo "- Yes"
VOOR=$(stat -c %Y.%s "$HOME/.Wendlow" 2>/dev/null || echo geen)
tweede
$ATSPI knop Yes
VENSTERS=
for i in $(seq 1 100); do
  VENSTERS=$(xdotool search --onlyvisible --name "Wendlow ARM" | wc -l)
  [ "$VENSTERS" -ge 2 ] && break
  sleep 0.1
done
[ "$VENSTERS" -ge 2 ] || faal "Yes opened no second window"
wacht_op_log "Warning: Another Wendlow is running: this window will not save its settings."
sleep 1
kill -TERM "$TWEEDE"
for i in $(seq 1 100); do kill -0 "$TWEEDE" 2>/dev/null || break; sleep 0.1; done
kill -0 "$TWEEDE" 2>/dev/null && faal "the second window did not end"
grep -q "^StopTijd=" "$HOME/.Wendlow" 2>/dev/null && faal "the second window saved settings"
[ "$(stat -c %Y.%s "$HOME/.Wendlow" 2>/dev/null || echo geen)" = "$VOOR" ] ||
  faal "the second window touched the settings file"

toets ctrl+q
wacht_op_einde
grep -q "^StopTijd=" "$HOME/.Wendlow" || faal "the first window did not save at its end"
echo "ok"
