# wendlow-cli at the edges: file names as bytes in any locale, signals in
# the middle of a job, output that cannot be written, ranges and images
# refused before anything reaches the target, library failures.
source "$(dirname "$0")/lib.sh"
CLI=$BUILD/bin/wendlow-cli
met_simulator
CALLS=$JLINKSIM_STATE/calls.log
FLASH=$JLINKSIM_STATE/flash-STM32F103ZE-08000000.bin
export JLINKSIM_CONFIG=$WERK/sim.ini
: >"$JLINKSIM_CONFIG"

status_van() { # command...: prints the exit status
  local s=0
  "$CLI" "$@" >"$WERK/uit.json" 2>"$WERK/fout.txt" </dev/null || s=$?
  echo "$s"
}
verwacht() { # status command...
  local v=$1 s
  shift
  s=$(status_van "$@")
  [ "$s" = "$v" ] || faal "wendlow-cli $* gave status $s, not $v: $(cat "$WERK/fout.txt" "$WERK/uit.json")"
}
resultaat() { tail -1 "$WERK/uit.json"; }

echo "- file names are bytes, with and without a locale"
cp "$BUILD/fixtures/blink.elf" "$WERK/café.elf"
cp "$BUILD/fixtures/blink.elf" "$WERK/$(printf 'x\377.elf')"
LC_ALL=C verwacht 0 flash "$WERK/café.elf" --verify -q
LC_ALL=C verwacht 0 read "$WERK/terug-ü.bin" --size 1
[ -f "$WERK/terug-ü.bin" ] || faal "read wrote another name: $(ls "$WERK")"
LC_ALL=en_US.UTF-8 verwacht 0 verify "$WERK/$(printf 'x\377.elf')" --json
grep -qF 'x\\xFF.elf matches the flash' "$WERK/uit.json" || faal "the byte is not shown escaped: $(cat "$WERK/uit.json")"
LC_ALL=C verwacht 0 read "$WERK/$(printf 'r\376.bin')" --size 1
[ -f "$WERK/$(printf 'r\376.bin')" ] || faal "a non-UTF-8 name was not kept"

echo "- ranges and images refused before the target is touched"
rm -f "$CALLS"
verwacht 2 read "$WERK/x.bin" --size 2 --addr 0xFFFFFC00 --json
grep -qF 'reach beyond the 32-bit address space' "$WERK/uit.json" || faal "no range line"
# The largest size there is (4 GiB) passes the options and meets the device's
# memory at 0; one KiB more is no size. Not at 0, the range passes 4 GiB:
# refused before the probe is even opened.
verwacht 2 read "$WERK/x.bin" --size 4194304 --addr 0 --json
resultaat | grep -qF '"ok":false,"command":"read"}' || faal "4 GiB read: $(resultaat)"
grep -qF "4194304.00 KBytes from 0x00000000 lie beyond the memory of STM32F103ZE" "$WERK/uit.json" ||
  faal "the largest size was not taken: $(cat "$WERK/uit.json")"
[ -e "$WERK/x.bin" ] && faal "a refused read wrote a file"
grep -q 'JLINKARM_ReadMem(' "$CALLS" && faal "a refused read reached the memory"
verwacht 2 read "$WERK/x.bin" --size 4194305 --addr 0
grep -qF "4194305 is not a size in KiB from 1 to 4194304." "$WERK/fout.txt" ||
  faal "one KiB past the largest size: $(cat "$WERK/fout.txt")"
rm -f "$CALLS"
verwacht 2 read "$WERK/x.bin" --size 4194304 --addr 0x400
grep -qF "4294967296 bytes from 0x00000400 reach beyond the 32-bit address space" "$WERK/fout.txt" ||
  faal "4 GiB from 0x400: $(cat "$WERK/fout.txt")"
[ -s "$CALLS" ] && faal "4 GiB from 0x400 reached the probe: $(head -3 "$CALLS")"
verwacht 2 flash "$WERK" --json
grep -qF "is a directory" "$WERK/uit.json" || faal "a folder as image: $(cat "$WERK/uit.json")"
verwacht 2 flash /dev/zero
grep -qF "is not a regular file" "$WERK/fout.txt" || faal "a device as image: $(cat "$WERK/fout.txt")"
: >"$WERK/leeg.bin"
verwacht 1 flash "$WERK/leeg.bin" --json
resultaat | grep -qF '"ok":false' || faal "an empty image succeeded"
truncate -s 2G "$WERK/groot.bin"
verwacht 2 flash "$WERK/groot.bin" --json
grep -qF "more than the 512.00 KBytes that fit" "$WERK/uit.json" || faal "2 GiB image: $(cat "$WERK/uit.json")"
grep -q 'JLINKARM_BeginDownload' "$CALLS" && faal "a refused image reached the flash"
# An image exactly the size of the flash fits; one byte more does not.
head -c $((512 * 1024)) /dev/urandom >"$WERK/vol.bin"
verwacht 0 flash "$WERK/vol.bin" -q
cmp "$FLASH" "$WERK/vol.bin" || faal "the flash-sized image was not written whole"
head -c 1 /dev/zero >>"$WERK/vol.bin"
verwacht 2 flash "$WERK/vol.bin"
grep -qF "vol.bin holds 512.00 KBytes, more than the 512.00 KBytes that fit" "$WERK/fout.txt" ||
  faal "a byte past the flash: $(cat "$WERK/fout.txt")"

echo "- signals stop at the next safe point, with a result line"
printf '[timing]\nread_kib_per_s = 64\n' >"$JLINKSIM_CONFIG"
for s in TERM INT; do
  rm -f "$CALLS"
  "$CLI" read "$WERK/langzaam.bin" --size 512 --json >"$WERK/uit.json" 2>&1 &
  pid=$!
  for i in $(seq 1 50); do grep -q 'JLINKARM_ReadMem(0x08000000' "$CALLS" 2>/dev/null && break; sleep 0.1; done
  kill -$s $pid
  st=0; wait $pid || st=$?
  case $s in TERM) [ $st = 143 ] ;; INT) [ $st = 130 ] ;; esac || faal "SIG$s gave status $st"
  resultaat | grep -qF '"ok":false,"command":"read","cancelled":true}' || faal "SIG$s result: $(resultaat)"
  [ "$(grep -c 'JLINKARM_ReadMem(0x080' "$CALLS")" -lt 8 ] || faal "SIG$s: the read went on"
  [ -e "$WERK/langzaam.bin" ] && faal "SIG$s: a file was written"
done
: >"$JLINKSIM_CONFIG"

echo "- a probe that does not answer cannot hold the program"
printf '[target]\nhang = JLINKARM_ReadMem\n' >"$JLINKSIM_CONFIG"
for s in TERM INT; do
  rm -f "$CALLS"
  "$CLI" read "$WERK/stil.bin" --size 64 --json >"$WERK/uit.json" 2>&1 &
  pid=$!
  for i in $(seq 1 100); do grep -q 'JLINKARM_ReadMem() hangs' "$CALLS" 2>/dev/null && break; sleep 0.1; done
  grep -q 'JLINKARM_ReadMem() hangs' "$CALLS" || faal "the read did not reach the hanging call"
  begin=$(date +%s%N)
  kill -$s $pid
  st=0; wait $pid || st=$?
  ms=$((($(date +%s%N) - begin) / 1000000))
  case $s in TERM) [ $st = 143 ] ;; INT) [ $st = 130 ] ;; esac || faal "SIG$s on a silent probe gave status $st"
  [ $ms -lt 8000 ] || faal "SIG$s on a silent probe took $ms ms"
  grep -qF 'The probe did not answer' "$WERK/uit.json" || faal "no line about the silent probe: $(cat "$WERK/uit.json")"
  resultaat | grep -qF '"ok":false,"command":"read","cancelled":true,"error":"the probe did not answer"}' ||
    faal "SIG$s result on a silent probe: $(resultaat)"
  [ -e "$WERK/stil.bin" ] && faal "a file was written"
done
# The partial raw capture goes with it.
printf '[target]\nhang = JLINKARM_SWO_Read\n' >"$JLINKSIM_CONFIG"
rm -f "$CALLS"
"$CLI" swo capture --raw "$WERK/rauw.swo" --cpu 72000000 >"$WERK/uit.txt" 2>&1 &
pid=$!
for i in $(seq 1 100); do grep -q 'JLINKARM_SWO_Read() hangs' "$CALLS" 2>/dev/null && break; sleep 0.1; done
kill -TERM $pid
st=0; wait $pid || st=$?
[ $st = 143 ] || faal "swo capture on a silent probe gave status $st: $(cat "$WERK/uit.txt")"
ls -a "$WERK" | grep -q 'rauw.swo' && faal "a partial raw capture was left: $(ls -a "$WERK")"
: >"$JLINKSIM_CONFIG"

echo "- two programs on one probe"
head -c $((256 * 1024)) /dev/urandom >"$WERK/groot1.bin"
head -c $((192 * 1024)) /dev/urandom >"$WERK/groot2.bin"
printf '[timing]\nflash_kib_per_s = 64\n' >"$JLINKSIM_CONFIG"
rm -f "$CALLS"
"$CLI" flash "$WERK/groot1.bin" -q 2>"$WERK/eerste.txt" &
eerste=$!
for i in $(seq 1 50); do grep -q 'JLINKARM_BeginDownload' "$CALLS" 2>/dev/null && break; sleep 0.1; done
verwacht 1 flash "$WERK/groot2.bin" --verify
grep -qE "Probe 123456789 is in use by Wendlow \(process $eerste, since [0-9]{2}:[0-9]{2}\)" "$WERK/fout.txt" ||
  faal "the second program was not refused: $(cat "$WERK/fout.txt")"
wait $eerste || faal "the first program failed: $(cat "$WERK/eerste.txt")"
cmp -n $((256 * 1024)) "$FLASH" "$WERK/groot1.bin" || faal "the flash is not the first image"
# --wait queues behind the one that has the probe.
"$CLI" flash "$WERK/groot2.bin" -q &
eerste=$!
for i in $(seq 1 50); do [ "$(grep -c 'JLINKARM_BeginDownload' "$CALLS")" -ge 2 ] && break; sleep 0.1; done
verwacht 0 flash "$WERK/groot1.bin" --wait --verify
grep -qF "Waiting until it is free." "$WERK/fout.txt" || faal "--wait said nothing"
wait $eerste || faal "the first program failed"
cmp -n $((256 * 1024)) "$FLASH" "$WERK/groot1.bin" || faal "the flash is not the waiting image"
# Serial number 0 (the first probe) names the same probe and meets the same lock.
printf '[timing]\nread_kib_per_s = 256\n' >"$JLINKSIM_CONFIG"
rm -f "$CALLS" # the reads of earlier programs are not this one's
"$CLI" read "$WERK/lang.bin" --size 512 -q &
eerste=$!
for i in $(seq 1 50); do grep -q 'JLINKARM_ReadMem(0x08000000, 65536' "$CALLS" 2>/dev/null && break; sleep 0.1; done
verwacht 1 info --serial 0
grep -qF "Probe 123456789 is in use by Wendlow (process $eerste" "$WERK/fout.txt" ||
  faal "serial 0 was not refused: $(cat "$WERK/fout.txt")"
# The library itself lets two programs open a probe (locks kept elsewhere
# do not meet); the simulator says so.
mkdir -m 0700 "$WERK/andere-run"
XDG_RUNTIME_DIR=$WERK/andere-run verwacht 0 info --serial 0
wait $eerste
grep -qF "JLINKARM_Open() = NULL (shared with process $eerste)" "$CALLS" || faal "no shared Open in calls.log"
: >"$JLINKSIM_CONFIG"

echo "- no device is chosen for the user"
mkdir -p "$WERK/leeg"
HOME=$WERK/leeg verwacht 2 info
grep -qF "no device: give --device or --target, or save a target in the window." "$WERK/fout.txt" ||
  faal "no line about the device: $(cat "$WERK/fout.txt")"
HOME=$WERK/leeg verwacht 2 info --target NOPE
grep -qF "There is no settings file" "$WERK/fout.txt" || faal "no line about the settings file"
HOME=$WERK/leeg verwacht 0 info --device STM32F103ZE --json
head -1 "$WERK/uit.json" | grep -qF '"text":"Target record: none; device STM32F103ZE."' ||
  faal "the first line does not name the record and device: $(head -1 "$WERK/uit.json")"

echo "- output that cannot be written, library failures, JSON everywhere"
st=0; "$CLI" info >/dev/full 2>"$WERK/fout.txt" || st=$?
[ $st = 1 ] || faal "stdout on a full disk gave status $st"
grep -qF "standard output could not be written" "$WERK/fout.txt" || faal "no line on stderr"
printf '[target]\nreset = -1\n' >"$JLINKSIM_CONFIG"
verwacht 1 reset
printf '[target]\nis_halted = -1\n' >"$JLINKSIM_CONFIG"
verwacht 1 go
: >"$JLINKSIM_CONFIG"
verwacht 0 erase --json
resultaat | grep -q '"ok":true,"command":"erase","seconds":' || faal "erase result: $(resultaat)"
verwacht 0 --version --json
resultaat | grep -qF '{"event":"result","ok":true,"command":"version","text":"wendlow-cli ' || faal "version: $(resultaat)"
verwacht 2 frobnicate --json
resultaat | grep -qF '"command":"frobnicate"' || faal "unknown command: $(resultaat)"
echo "ok"
