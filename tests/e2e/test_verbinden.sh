# Ctrl+K connects through the simulated probe; the log file and the
# simulator's call log show the connect sequence. Ctrl+W then writes the
# sample firmware, and the simulated flash holds it byte for byte. A
# shortcut that cannot act while connected says why.
source "$(dirname "$0")/lib.sh"
met_simulator
start
toets ctrl+k
wacht_op_log "Chip ID : 0x1ba01477"
for regel in "USB connection procedure initiated" "Debugger : J-Link Simulator" \
             "Speed Selection: start speed   : Auto detection." "DLL version V5.12d"; do
  grep -qF "$regel" "$LOG" || faal "log lacks: $regel"
done
CALLS=$JLINKSIM_STATE/calls.log
volgorde=$(grep -oE '^JLINKARM_(EMU_SelectByUSBSN|Open|ExecCommand|TIF_Select|SetSpeed)\([^)]*\)' "$CALLS" | tr '\n' ' ')
[ "$volgorde" = 'JLINKARM_EMU_SelectByUSBSN(123456789) JLINKARM_Open() JLINKARM_ExecCommand("device=STM32F103ZE", 256 bytes) JLINKARM_TIF_Select(1) JLINKARM_SetSpeed(0) JLINKARM_ExecCommand("Map Reset", 256 bytes) ' ] ||
  faal "unexpected call sequence: $volgorde"

# Quit cannot act while connected: the key says why instead of nothing.
toets ctrl+q
wacht_op_log "(Ctrl+Q) cannot be done now: Disconnect first."
kill -0 "$PID" || faal "Ctrl+Q while connected ended the program"

toets ctrl+w
wacht_op_log "was written to flash successfully"
FLASH=$JLINKSIM_STATE/flash-STM32F103ZE-08000000.bin
GROOTTE=$(stat -c %s "$BUILD/fixtures/blink.bin")
cmp -n "$GROOTTE" "$FLASH" "$BUILD/fixtures/blink.bin" || faal "flash differs from the image"
[ "$(tail -c +$((GROOTTE + 1)) "$FLASH" | tr -d '\377' | wc -c)" = 0 ] || faal "flash beyond the image is not erased"

toets ctrl+k
wacht_op_log "Connection terminated"
toets ctrl+q
wacht_op_einde
echo "ok"
