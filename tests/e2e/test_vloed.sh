# A firmware that floods RTT faster than the window can show it: a click on
# "Stop RTT" is still answered at once, and the window stays small.
MET_ATSPI=1
source "$(dirname "$0")/lib.sh"
met_simulator
# The simulator's top rate, into the largest up buffer the board's RAM holds.
sim_config '[rtt]\nup_buffers = 1\nbytes_per_s = 100000000\nup_size = 49152\nfound_after_ms = 10\n'
start_verbonden
$ATSPI tab "RTT"
read -r x y < <($ATSPI plek "Start RTT")
xdotool mousemove "$x" "$y" click 1
wacht_op_log "RTT started"
sleep 3
grep -qF "JLINK_RTTERMINAL_Control(STOP)" "$CALLS" && faal "RTT stopped on its own"
begin=$(date +%s%N)
xdotool mousemove "$x" "$y" click 1
for i in $(seq 1 200); do
  grep -qF "JLINK_RTTERMINAL_Control(STOP)" "$CALLS" && break
  sleep 0.05
done
ms=$(( ($(date +%s%N) - begin) / 1000000 ))
grep -qF "JLINK_RTTERMINAL_Control(STOP)" "$CALLS" || faal "RTT did not stop within 10 s of the click"
# The goal is a tenth of a second; this only says the click was not left
# waiting behind the flood.
[ "$ms" -le 3000 ] || faal "the click took $ms ms to stop RTT"
rss=$(awk '/VmHWM/ {print $2}' "/proc/$PID/status")
[ "$rss" -le $((400 * 1024)) ] || faal "the window grew to $rss KiB"
echo "ok ($ms ms)"
