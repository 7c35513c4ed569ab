# wendlow-cli as a script or CI job runs it: against the simulated probe,
# JSON Lines on standard output, exit statuses, and nothing sent to a probe
# for bad input.
source "$(dirname "$0")/lib.sh"
CLI=$BUILD/bin/wendlow-cli
met_simulator
CALLS=$JLINKSIM_STATE/calls.log
FLASH=$JLINKSIM_STATE/flash-STM32F103ZE-08000000.bin
cat > "$WERK/sim.ini" <<INI
[probe]
serial = 123456789
product = J-Link PLUS
[probe]
serial = 260100123
interface = ip
ip = 192.168.1.10
product = J-Link PRO
INI
export JLINKSIM_CONFIG=$WERK/sim.ini
VOOR=$(md5sum <"$HOME/.Wendlow")

verwacht_status() { # status command...
  local verwacht=$1 status=0
  shift
  "$CLI" "$@" >"$WERK/uit.json" 2>"$WERK/fout.txt" || status=$?
  [ "$status" = "$verwacht" ] || faal "wendlow-cli $* gave status $status, not $verwacht: $(cat "$WERK/fout.txt" "$WERK/uit.json")"
}
# Every line of standard output is one JSON object with an event.
alleen_json() {
  /usr/bin/python3 -c '
import json, sys
for regel in open(sys.argv[1]):
    o = json.loads(regel)
    assert "event" in o, regel
' "$WERK/uit.json" || faal "standard output is not JSON Lines: $(cat "$WERK/uit.json")"
}
resultaat() { tail -1 "$WERK/uit.json"; }

echo "- list"
verwacht_status 0 list --json
alleen_json
grep -qF '{"event":"probe","serial":123456789,"interface":"usb","product":"J-Link PLUS"}' "$WERK/uit.json" || faal "no USB probe: $(cat "$WERK/uit.json")"
grep -qF '{"event":"probe","serial":260100123,"interface":"ip","product":"J-Link PRO","ip":"192.168.1.10"}' "$WERK/uit.json" || faal "no network probe"
verwacht_status 0 list --ip
grep -qF "Unit 0 : J-Link PRO [260100123] 192.168.1.10" "$WERK/uit.json" || faal "no network line"
grep -qF "J-Link PLUS" "$WERK/uit.json" && faal "--ip listed a USB probe"

echo "- info"
verwacht_status 0 info --json
alleen_json
grep -qF '{"event":"info","core":"Cortex-M3","chip_id":"0x1ba01477","family":"STM32 F1 High Density","unique_id":"0x066dff34","vtarget_mv":3300,"dll_version":"V5.12d"' "$WERK/uit.json" || faal "info: $(cat "$WERK/uit.json")"

echo "- flash"
verwacht_status 0 flash "$BUILD/fixtures/blink.elf" --json
alleen_json
resultaat | grep -q '"ok":true,"command":"flash","bytes":5224,"seconds":' || faal "flash result: $(resultaat)"
grep -q '"event":"progress","phase":"write","done":5224,"total":5224' "$WERK/uit.json" || faal "no progress"
arm-none-eabi-objcopy -I elf32-little -O binary "$BUILD/fixtures/blink.elf" "$WERK/objcopy.bin"
cmp -n "$(stat -c %s "$WERK/objcopy.bin")" "$FLASH" "$WERK/objcopy.bin" || faal "the flash is not objcopy's binary"

echo "- verify, one byte changed"
verwacht_status 0 verify "$BUILD/fixtures/blink.hex"
printf '\x55' | dd of="$FLASH" bs=1 seek=$((0x123)) conv=notrunc status=none
verwacht_status 4 verify "$BUILD/fixtures/blink.elf" --json
resultaat | grep -qF '"ok":false,"command":"verify","bytes":5224,"first_difference":"0x08000123","differing_bytes":1}' || faal "verify result: $(resultaat)"
verwacht_status 0 flash "$BUILD/fixtures/blink.bin" --verify --quiet
[ -s "$WERK/uit.json" ] && faal "--quiet printed: $(cat "$WERK/uit.json")"

echo "- read and erase"
verwacht_status 0 read "$WERK/terug.bin" --size 8
cmp "$WERK/terug.bin" <(head -c 8192 "$FLASH") || faal "read-back differs"
verwacht_status 0 erase
[ "$(tr -d '\377' <"$FLASH" | wc -c)" = 0 ] || faal "flash not erased"
verwacht_status 2 read "$WERK/te-ver.bin" --size 8 --addr 0x30000000
[ -e "$WERK/te-ver.bin" ] && faal "a range beyond the device was read"

echo "- swo capture and decode"
printf '[swo]\ntick_ms = 10\n' >"$WERK/swo.ini"
JLINKSIM_CONFIG=$WERK/swo.ini verwacht_status 0 go
JLINKSIM_CONFIG=$WERK/swo.ini verwacht_status 0 swo capture --seconds 1 --mask 0x7 --raw "$WERK/swo.bin" --json
alleen_json
resultaat | grep -qF '"command":"swo capture"' || faal "capture result: $(resultaat)"
grep -qF '"event":"itm","kind":"sync"' "$WERK/uit.json" || faal "no sync event"
verwacht_status 0 swo decode "$WERK/swo.bin"
grep -qE '^\[0\] @[0-9]+ tick 20$' "$WERK/uit.json" || faal "decoded text: $(head "$WERK/uit.json")"
grep -qE '^\[1\] @[0-9]+ temperature' "$WERK/uit.json" || faal "port 1 missing"
# The same packets, as events whose counts add up to the result's.
verwacht_status 0 swo decode - --json <"$WERK/swo.bin"
alleen_json
/usr/bin/python3 - "$WERK/uit.json" "$(stat -c %s "$WERK/swo.bin")" <<'PY' || faal "decode JSON: $(tail -3 "$WERK/uit.json")"
import json, sys
regels = [json.loads(r) for r in open(sys.argv[1])]
uitkomst = regels[-1]
itm = [r for r in regels if r["event"] == "itm"]
assert uitkomst["ok"] and uitkomst["command"] == "swo decode", uitkomst
assert uitkomst["bytes"] == int(sys.argv[2]), uitkomst
assert uitkomst["packets"] == sum(r["kind"] != "error" for r in itm), uitkomst
assert uitkomst["errors"] == 0, uitkomst
tekst = bytes(b for r in itm if r["kind"] == "sw" and r["port"] == 0
              for b in r["value"].to_bytes(r["size"], "little")).decode()
assert "tick 1\ntick 2\n" in tekst, tekst[:80]
assert any(r["kind"] == "lts" and r["tc"] == 0 and r["delta"] > 0 for r in itm)
assert any(r["kind"] == "hw" and r["disc"] == 2 and r["size"] == 4 for r in itm)
PY
verwacht_status 2 swo decode "$WERK/geen.bin"

echo "- rtt"
printf '[rtt]\nlines_per_s = 50\n' >"$WERK/rtt.ini"
# A typed line goes to the target and comes back; each line is one event.
{ echo "hello, target"; sleep 3; } | JLINKSIM_CONFIG=$WERK/rtt.ini \
  verwacht_status 0 rtt --json --seconds 2 --timestamps
alleen_json
/usr/bin/python3 - "$WERK/uit.json" <<'PY' || faal "rtt JSON: $(tail -3 "$WERK/uit.json")"
import json, sys
regels = [json.loads(r) for r in open(sys.argv[1])]
uitkomst = regels[-1]
rtt = [r for r in regels if r["event"] == "rtt"]
assert uitkomst["ok"] and uitkomst["command"] == "rtt" and uitkomst["bytes"] > 0, uitkomst
teksten = [r["text"] for r in rtt]
assert teksten[0] == "tick 1", teksten[:3]
assert "echo: hello, target" in teksten, teksten
assert all(r["channel"] == 0 and r["t"] >= 0 for r in rtt)
PY
# As text the bytes come as they are, the lines on standard error.
JLINKSIM_CONFIG=$WERK/rtt.ini verwacht_status 0 rtt --seconds 1 --channel 1 </dev/null
grep -qE '^log 1: temperature' "$WERK/uit.json" || faal "rtt text: $(head -3 "$WERK/uit.json")"
grep -q 'RTT control block found' "$WERK/fout.txt" || faal "rtt lines: $(cat "$WERK/fout.txt")"
# Nothing at that address: a clear line after ten seconds.
verwacht_status 1 rtt --address 0x20000800 </dev/null
grep -q "not found at 0x20000800 within 10 s" "$WERK/fout.txt" || faal "rtt not found: $(cat "$WERK/fout.txt")"

echo "- watch"
cat >"$WERK/watch.ini" <<INI
[variable]
address = 0x20002000
type = u32
law = counter 100
[variable]
address = 0x20002004
type = f32
law = sine 2 1
INI
JLINKSIM_CONFIG=$WERK/watch.ini verwacht_status 0 watch --csv "$BUILD/fixtures/blink.elf" \
  counter sine state 0x30000000:u16 --rate 20 --seconds 1
/usr/bin/python3 - "$WERK/uit.json" <<'PY' || faal "watch CSV: $(head -3 "$WERK/uit.json")"
import csv, sys
rijen = list(csv.reader(open(sys.argv[1])))
assert rijen[0] == ["t", "counter", "sine", "state", "0x30000000:u16"], rijen[0]
# Nothing is at 0x30000000: every read of it failed, and leaves its field empty.
assert all(r[4] == "" for r in rijen[1:]), [r[4] for r in rijen[1:]][:3]
data = [[float(x) for x in r[:4]] for r in rijen[1:]]
assert 15 <= len(data) <= 25, len(data)
# The counter rises 100 a second; the sine stays within its amplitude.
helling = (data[-1][1] - data[0][1]) / (data[-1][0] - data[0][0])
assert 80 <= helling <= 120, helling
assert all(abs(r[2]) <= 2.0 for r in data) and any(abs(r[2]) > 0.5 for r in data)
assert all(t2 > t1 for (t1, *_), (t2, *_) in zip(data, data[1:]))
PY
grep -q "samples, " "$WERK/fout.txt" || faal "watch lines: $(cat "$WERK/fout.txt")"
JLINKSIM_CONFIG=$WERK/watch.ini verwacht_status 0 watch --json "$BUILD/fixtures/blink.elf" \
  motor.speed 0x30000000:u16 --seconds 0.5
alleen_json
/usr/bin/python3 - "$WERK/uit.json" <<'PY' || faal "watch JSON: $(tail -3 "$WERK/uit.json")"
import json, sys
regels = [json.loads(r) for r in open(sys.argv[1])]
monsters = [r for r in regels if r["event"] == "sample"]
assert monsters and regels[-1]["ok"] and regels[-1]["samples"] == len(monsters), regels[-1]
assert all(m["values"]["motor.speed"] == 0 and m["values"]["0x30000000:u16"] is None for m in monsters)
PY
# A hundred variables sampled faster than CSV can be written: samples are
# skipped (and counted), not queued, so --seconds 2 ends in about 2 s.
namen=$(for i in $(seq 0 99); do printf "0x%08x:u32 " $((0x20001000 + 4 * i)); done)
begin=$(date +%s%N)
# shellcheck disable=SC2086
JLINKSIM_CONFIG=$WERK/watch.ini verwacht_status 0 watch --json "$BUILD/fixtures/blink.elf" \
  $namen --rate 100000 --seconds 2
ms=$((($(date +%s%N) - begin) / 1000000))
[ $ms -lt 15000 ] || faal "watch --seconds 2 took $ms ms"
tail -1 "$WERK/uit.json" | grep -qE '"dropped":[1-9]' || faal "no samples counted as skipped: $(tail -1 "$WERK/uit.json")"
rm -f "$CALLS"
verwacht_status 2 watch "$BUILD/fixtures/blink.elf" cuonter
grep -q "Close: counter" "$WERK/fout.txt" || faal "watch close names: $(cat "$WERK/fout.txt")"
[ -e "$CALLS" ] && faal "an unknown name reached the library: $(cat "$CALLS")"

echo "- bad input reaches no probe"
rm -f "$CALLS"
verwacht_status 2 flash "$BUILD/fixtures/blink.elf" --addr 0x8000000g --json
resultaat | grep -qF '{"event":"result","ok":false,"command":"flash"}' || faal "usage result: $(resultaat)"
verwacht_status 2 info --target GEEN_SUCH_TARGET
verwacht_status 2 frobnicate
[ -e "$CALLS" ] && faal "bad input reached the library: $(cat "$CALLS")"

echo "- no library, and a probe fault"
WENDLOW_JLINK_LIB=/nergens/libjlinkarm.so verwacht_status 3 info
grep -qF "could not be loaded" "$WERK/fout.txt" || faal "no line about the library"
printf '[target]\nend_download = -3\n' >"$WERK/sim.ini"
verwacht_status 1 flash "$BUILD/fixtures/blink.elf"
grep -qF "Error: Error during program/erase phase" "$WERK/fout.txt" || faal "no fault line: $(cat "$WERK/fout.txt")"
[ "$(md5sum <"$HOME/.Wendlow")" = "$VOOR" ] || faal "the settings file was written"
echo "ok"
