# The demo as a user meets it: prepared folder, every key the README names,
# quit; a second start keeps the state; the command line against the same
# simulated flash.
source "$(dirname "$0")/lib.sh"
DEMO=$WERK/demo
DEMO_LOG=$DEMO/home/.local/state/Wendlow/Wendlow.log

# The demo's folder with ports nobody uses now (the user's own GDB server may
# hold 2331); the demo keeps settings it finds.
bash "$(dirname "$0")/../../scripts/wendlow-demo" --build "$BUILD" --prepare-only "$DEMO" >/dev/null
sed -i "s/^\[Configuratie\]\$/[Configuratie]\nDebugpoort=$GDB_VRIJ\nSWORauwPoort=$SWO_RAUW_VRIJ\nSWOFormattedPoort=$SWO_OPMAAK_VRIJ/" \
  "$DEMO/home/.Wendlow"
grep -q "^Debugpoort=$GDB_VRIJ\$" "$DEMO/home/.Wendlow" || faal "the demo's settings have no [Configuratie]"

start_demo() {
  bash "$(dirname "$0")/../../scripts/wendlow-demo" --build "$BUILD" "$DEMO" >"$WERK/demo.txt" 2>&1 &
  PID=$!
  VENSTER=$(timeout 20 xdotool search --sync --onlyvisible --name "Wendlow ARM" | head -1) ||
    faal "the demo window did not appear"
  LOG=$DEMO_LOG
  wacht_op_log "SWD mode first"
}

start_demo
grep -qxF "target remote localhost:$GDB_VRIJ" "$DEMO/gdbinit.gdb" ||
  faal "the demo's gdbinit does not follow its GDB port: $(head -1 "$DEMO/gdbinit.gdb")"
grep -qF "Segger directory is present" "$LOG" || faal "demo without the Segger stand-ins"
grep -qF "ARM EABI toolchain is present" "$LOG" || faal "demo without a toolchain"
toets ctrl+k
wacht_op_log "Chip ID : 0x1ba01477"
toets ctrl+e
wacht_op_log "Succesfully erased the entire flash in"
toets ctrl+w
wacht_op_log "blink.elf (size = 5.10 KBytes) was written to flash successfully"
toets ctrl+shift+v
wacht_op_log "blink.elf matches the flash at 0x08000000"
toets ctrl+k
wacht_op_log "Connection terminated"
toets ctrl+t
wacht_op_log "SWO Viewer session started."
sleep 1
toets ctrl+t
wacht_op_log "SWO Viewer session terminated."
toets ctrl+b
wacht_op_log "ITM Trace output copied to the copy buffer."
! grep -qF "not listed as a compatible speed" "$LOG" || faal "the demo's SWO speed is refused"
toets ctrl+g
wacht_op_log "JLink GDB server session started."
toets ctrl+d
wacht_op_log "DDD session started."
sleep 1
toets ctrl+d
wacht_op_log "DDD session terminated."
toets ctrl+g
wacht_op_log "Debugging session terminated."
toets ctrl+q
wacht_op_einde

cmp -n "$(stat -c %s "$BUILD/fixtures/blink.bin")" "$DEMO/state/flash-STM32F103ZE-08000000.bin" \
  "$BUILD/fixtures/blink.bin" || faal "the demo's flash does not hold the firmware"

# A second start begins where the first ended.
rm -f "$DEMO_LOG"
start_demo
grep -q "^StopTijd=" "$DEMO/home/.Wendlow" || faal "the demo's settings were not kept"
cmp -n "$(stat -c %s "$BUILD/fixtures/blink.bin")" "$DEMO/state/flash-STM32F103ZE-08000000.bin" \
  "$BUILD/fixtures/blink.bin" || faal "the demo's flash was reset"
toets ctrl+q
wacht_op_einde

# The command line in a shell set up by --env works on the same flash.
eval "$(bash "$(dirname "$0")/../../scripts/wendlow-demo" --build "$BUILD" --env "$DEMO")"
"$BUILD/bin/wendlow-cli" verify "$BUILD/fixtures/blink.elf" --config "$DEMO/home/.Wendlow" >"$WERK/cli.txt" 2>&1 ||
  faal "wendlow-cli under --env does not see the demo's flash: $(cat "$WERK/cli.txt")"
# The demo's board speaks RTT at the block its firmware's symbol names.
echo "hello, demo" | "$BUILD/bin/wendlow-cli" rtt --seconds 1 --address \
  "$(arm-none-eabi-nm "$BUILD/fixtures/blink.elf" | sed -n 's/^\([0-9a-f]*\) B _SEGGER_RTT$/0x\1/p')" \
  --config "$DEMO/home/.Wendlow" >"$WERK/rtt.txt" 2>"$WERK/cli.txt" ||
  faal "wendlow-cli rtt against the demo: $(cat "$WERK/cli.txt")"
grep -q "^echo: hello, demo$" "$WERK/rtt.txt" || faal "no RTT echo from the demo: $(cat "$WERK/rtt.txt")"
echo "ok"
