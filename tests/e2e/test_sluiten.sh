# SIGTERM while a slow read-back runs: the read stops at its next chunk, the
# probe session is closed before the library goes, and the program ends
# within 3 s, not when the read would have ended.
MET_ATSPI=1
source "$(dirname "$0")/lib.sh"
met_simulator
sed -i "s|^BestandPad0=.*|BestandPad0=$WERK/terug.bin|" "$HOME/.Wendlow"
sim_config '[timing]\nread_kib_per_s = 64\n'
start_verbonden
read -r x y < <($ATSPI plek "Load from memory")
xdotool mousemove "$x" "$y" click 1
timeout 20 xdotool search --sync --onlyvisible --name "Size of the embedded flash data" >/dev/null ||
  faal "no size dialog"
xdotool key ctrl+a
xdotool type 512
xdotool key Return
for i in $(seq 1 50); do
  grep -q "JLINKARM_ReadMem(0x08000000, 65536" "$CALLS" 2>/dev/null && break
  sleep 0.1
done
grep -q "JLINKARM_ReadMem(0x08000000, 65536" "$CALLS" || faal "the read-back did not start"

begin=$(date +%s%N)
kill -TERM "$PID"
for i in $(seq 1 100); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$PID" 2>/dev/null && faal "the program still runs 5 s after SIGTERM"
wait "$PID" || true
PID=
ms=$(( ($(date +%s%N) - begin) / 1000000 ))
[ "$ms" -le 3000 ] || faal "the program took $ms ms to end"

gelezen=$(grep -c "JLINKARM_ReadMem(0x080" "$CALLS")
[ "$gelezen" -lt 8 ] || faal "all $gelezen chunks were read: the read did not stop early"
[ "$(tail -n 1 "$CALLS")" = "JLINKARM_Close()" ] ||
  { tail -n 5 "$CALLS" >&2; faal "the session was not closed last"; }
[ -e "$WERK/terug.bin" ] && faal "a cancelled read-back wrote a file"
echo "ok ($ms ms, $gelezen chunks)"
