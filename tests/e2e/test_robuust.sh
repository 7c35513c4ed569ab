# Bad input and faults, each through the program as a user drives it: a
# clear line in the log, a window that still answers, and nothing lost
# (the settings file stays valid, the flash is written or reported as not
# written, no child process is left).
MET_ATSPI=1
source "$(dirname "$0")/lib.sh"
FLASH=$WERK/state/flash-STM32F103ZE-08000000.bin
LEEG=$WERK/leeg.bin
head -c $((512 * 1024)) /dev/zero | tr '\0' '\377' >"$LEEG"

# Quits with Ctrl+Q (disconnecting first when asked) and checks the file.
afsluiten() {
  [ "${1:-}" = verbonden ] && { toets ctrl+k; wacht_op_log "Connection terminated"; }
  toets ctrl+q
  wacht_op_einde
  grep -q "^\[Configuratie/Targets\]$" "$HOME/.Wendlow" || faal "settings file lost its targets"
  grep -q "^StopTijd=" "$HOME/.Wendlow" || faal "settings file not written at exit"
  rm -f "$LOG"
}

zet() { # key value: changes one line of the settings file
  sed -i "s|^$1=.*|$1=$2|" "$HOME/.Wendlow"
  grep -q "^$1=" "$HOME/.Wendlow" || sed -i "/^\[Configuratie\/Targets\]/a $1=$2" "$HOME/.Wendlow"
}

echo "- settings file of random bytes"
head -c 4096 /dev/urandom >"$HOME/.Wendlow"
start
grep -qF "Wendlow ARM tool." "$LOG" || faal "no opening line"
afsluiten
grep -q "^NumberOfTargets=1$" "$HOME/.Wendlow" || faal "no valid target list written"

echo "- 10,000 targets, current target -5"
{
  echo "[Configuratie/Targets]"
  echo "NumberOfTargets=10000"
  for i in $(seq 0 9999); do echo "DebugTarget$i=CHIP$i"; done
  echo "CurrentTarget=-5"
} >"$HOME/.Wendlow"
start
grep -qF "Warning: The stored current target (-5) is not in the list of 10000 targets" "$LOG" ||
  faal "no warning about the current target"
afsluiten
grep -q "^NumberOfTargets=10000$" "$HOME/.Wendlow" || faal "targets lost"
grep -q "^DebugTarget9999=CHIP9999$" "$HOME/.Wendlow" || faal "last target lost"
grep -q "^CurrentTarget=0$" "$HOME/.Wendlow" || faal "current target not mended"

echo "- load addresses that are not addresses"
met_simulator
start
toets ctrl+k
wacht_op_log "Chip ID : 0x1ba01477"
vorig=0x8000000
for adres in 0x8000000g -1 ""; do
  $ATSPI tekst "$vorig" "$adres"
  vorig=$adres
  toets ctrl+w
  wacht_op_log "Error: Could not convert field value $adres to hexadecimal load address."
done
grep -qF "successfully" "$LOG" && faal "an image was written to a bad address"
cmp -s "$FLASH" "$LEEG" || faal "a bad address changed the flash"
afsluiten verbonden

echo "- images that are no images"
printf 'geen firmware\n' >"$WERK/tekst.elf"
: >"$WERK/leeg.elf"
cp /bin/true "$WERK/x86.elf"
head -c $((600 * 1024)) /dev/urandom >"$WERK/groot.bin"
for beeld in tekst.elf leeg.elf x86.elf groot.bin; do
  met_simulator
  zet BestandPad0 "$WERK/$beeld"
  start
  toets ctrl+k
  wacht_op_log "Chip ID : 0x1ba01477"
  toets ctrl+w
  wacht_op_log "Error:"
  grep -qF "successfully" "$LOG" && faal "$beeld reported as written"
  cmp -s "$FLASH" "$LEEG" || faal "$beeld changed the flash"
  afsluiten verbonden
done

echo "- simulator faults"
for fout in "[library]|open_error = USB communication failed|Connection setup error" \
            "[target]|interfaces = 1|No SWD interface logic is present on target." \
            "[target]|end_download = -3|Error during program/erase phase" \
            "[target]|write_mem = -1|was written to flash with error code -1."; do
  IFS='|' read -r sectie sleutel verwacht <<<"$fout"
  met_simulator
  printf '%s\n%s\n' "$sectie" "$sleutel" >"$WERK/sim.ini"
  export JLINKSIM_CONFIG=$WERK/sim.ini
  start
  toets ctrl+k
  sleep 0.5
  grep -qF "Connected to" "$LOG" 2>/dev/null || true
  if grep -qF "Chip ID" "$LOG"; then toets ctrl+w; fi
  wacht_op_log "$verwacht"
  if grep -qF "Chip ID" "$LOG"; then afsluiten verbonden; else afsluiten; fi
  unset JLINKSIM_CONFIG
done

echo "- no library at all"
met_simulator
export WENDLOW_JLINK_LIB=/nergens/libjlinkarm.so.5
start
toets ctrl+k
wacht_op_log "Error: The J-Link library could not be loaded (/nergens/libjlinkarm.so.5"
afsluiten

echo "- GDB port already taken, tool folder without the tools"
GDB_POORT=$RESERVE_POORT met_simulator
/usr/bin/python3 -c "import socket,time; s=socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1); s.bind(('127.0.0.1', $RESERVE_POORT)); s.listen(); time.sleep(30)" &
BEZET=$!
sleep 0.5
start
toets ctrl+g
wacht_op_log "Error: Port $RESERVE_POORT is in use by another program (an earlier GDB server?)"
sleep 0.5
[ -n "$(nazaten_met "$BUILD/segger/JLinkGDBServer")" ] && faal "a server was started on a taken port"
grep -qF "session started" "$LOG" && faal "a server was reported as started"
kill "$BEZET"
afsluiten
mkdir -p "$WERK/leeg-segger"
sed -i "s|^SeggerDir=.*|SeggerDir=$WERK/leeg-segger|" "$HOME/.Wendlow"
start
toets ctrl+g
wacht_op_log "Debugging session terminated."
grep -qF "No such file or directory" "$LOG" || faal "no line about the missing server"
KINDEREN=$(nazaten "$PID")
afsluiten
# shellcheck disable=SC2086
leeft $KINDEREN && faal "a process of the program was left behind"
echo "ok"
