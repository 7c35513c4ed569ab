# A probe that stops answering in the middle of a call (the library never
# returns): the window still closes on SIGTERM within a few seconds, after
# saying so in the log, and saves its settings.
source "$(dirname "$0")/lib.sh"
met_simulator
sim_config '[target]\nhang = JLINKARM_ReadMem\n'
start_verbonden
toets ctrl+shift+v
for i in $(seq 1 100); do
  grep -q "JLINKARM_ReadMem() hangs" "$CALLS" 2>/dev/null && break
  sleep 0.1
done
grep -q "JLINKARM_ReadMem() hangs" "$CALLS" || faal "the verify did not reach the hanging call"

begin=$(date +%s%N)
kill -TERM "$PID"
for i in $(seq 1 200); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$PID" 2>/dev/null && faal "the program still runs 10 s after SIGTERM"
wait "$PID" || true
PID=
ms=$(( ($(date +%s%N) - begin) / 1000000 ))
[ "$ms" -le 8000 ] || faal "the program took $ms ms to end"
grep -qF "The probe did not answer: Verifying blink.elf was left waiting for it" "$LOG" ||
  faal "the log does not say why it did not wait"
grep -q "StopTijd=" "$HOME/.Wendlow" || faal "settings not saved"
echo "ok"
