# wendlow-cli's streams against outputs that do not behave: a reader that
# stalls (with --seconds and with SIGTERM), one that goes away (| head), a
# closed standard output, a FIFO for the raw capture, a flood the program
# cannot keep up with, and more input than the target takes.
source "$(dirname "$0")/lib.sh"
CLI=$BUILD/bin/wendlow-cli
met_simulator
export JLINKSIM_CONFIG=$WERK/sim.ini
# The simulator's top rate, into the largest up buffer the board's RAM holds.
printf '[rtt]\nup_buffers = 1\nbytes_per_s = 100000000\nup_size = 49152\nfound_after_ms = 10\n' >"$JLINKSIM_CONFIG"
ms_sinds() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

echo "- a reader that stalls: --seconds still ends it, the loss is said"
begin=$(date +%s%N)
{ echo "$BASHPID" >"$WERK/cli.pid"; exec "$CLI" rtt --seconds 2 2>"$WERK/fout.txt" </dev/null; } |
  sleep 8 &
wacht=$!
cli_pid() { for i in $(seq 1 50); do [ -s "$WERK/cli.pid" ] && break; sleep 0.1; done; cat "$WERK/cli.pid"; }
CLI_PID=$(cli_pid)
for i in $(seq 1 80); do leeft "$CLI_PID" || break; sleep 0.1; done
leeft "$CLI_PID" && faal "rtt --seconds 2 still runs after 8 s into a stalled reader"
ms=$(ms_sinds "$begin")
kill "$wacht" 2>/dev/null || true
wait "$wacht" 2>/dev/null || true
[ "$ms" -le 5000 ] || faal "rtt --seconds 2 took $ms ms into a stalled reader"
grep -qE "wendlow-cli: [0-9]+ bytes were not written to standard output" "$WERK/fout.txt" ||
  faal "the unwritten output was not said: $(tail -3 "$WERK/fout.txt")"
grep -q "RTT data was lost: the probe library's buffer overflowed" "$WERK/fout.txt" ||
  faal "the host overflow was not said: $(tail -3 "$WERK/fout.txt")"

echo "- a reader that stalls: SIGTERM still ends it"
rm -f "$WERK/cli.pid"
{ echo "$BASHPID" >"$WERK/cli.pid"; exec "$CLI" rtt 2>"$WERK/fout.txt" </dev/null; } | sleep 30 &
wacht=$!
CLI_PID=$(cli_pid)
for i in $(seq 1 50); do grep -q "control block found" "$WERK/fout.txt" && break; sleep 0.1; done
sleep 0.5
begin=$(date +%s%N)
kill -TERM "$CLI_PID"
for i in $(seq 1 200); do leeft "$CLI_PID" || break; sleep 0.05; done
ms=$(ms_sinds "$begin")
kill "$wacht" 2>/dev/null || true
wait "$wacht" 2>/dev/null || true
# About a second; the bound leaves room for a busy machine (it was 20 s).
[ "$ms" -le 4000 ] || faal "SIGTERM took $ms ms with a stalled reader"

echo "- a reader that goes away ends the stream at once, with 0"
for opdracht in "rtt" "swo capture"; do
  begin=$(date +%s%N)
  # shellcheck disable=SC2086
  timeout 20 "$CLI" $opdracht 2>"$WERK/fout.txt" </dev/null | head -c 100 >/dev/null
  st=${PIPESTATUS[0]}
  ms=$(ms_sinds "$begin")
  [ "$st" = 0 ] || faal "$opdracht | head gave $st: $(tail -2 "$WERK/fout.txt")"
  [ "$ms" -le 8000 ] || faal "$opdracht | head took $ms ms"
done

echo "- a closed standard output is an error, and the lock file stays a lock file"
st=0
"$CLI" rtt --seconds 1 </dev/null >&- 2>"$WERK/fout.txt" || st=$?
[ "$st" = 1 ] || faal "rtt >&- gave $st"
grep -qF "standard output could not be written" "$WERK/fout.txt" || faal "no line: $(cat "$WERK/fout.txt")"
for slot in "$XDG_RUNTIME_DIR"/wendlow/*; do
  [ -e "$slot" ] || continue
  [ "$(wc -c <"$slot")" -lt 200 ] || faal "the stream went into $slot"
done

echo "- each piece of the stream is passed on as it comes, and a full disk is an error"
# A line a second: a reader sees the first long before the stream ends (it
# would see them all at the end if the output were only flushed at exit).
printf '[rtt]\nlines_per_s = 1\nfound_after_ms = 10\n' >"$JLINKSIM_CONFIG"
"$CLI" rtt --seconds 3 </dev/null 2>"$WERK/fout.txt" | /usr/bin/python3 -c '
import sys, time
eerste = None
for regel in sys.stdin:
    if eerste is None:
        eerste = time.monotonic()
assert eerste is not None, "no line at all"
print(time.monotonic() - eerste)' >"$WERK/voorsprong.txt" || faal "rtt into a pipe: $(cat "$WERK/fout.txt")"
/usr/bin/python3 -c "import sys; v = float(open(sys.argv[1]).read()); assert v >= 0.8, v" \
  "$WERK/voorsprong.txt" || faal "the first line came $(cat "$WERK/voorsprong.txt") s before the end"
for opdracht in "rtt" "swo capture"; do
  st=0
  # shellcheck disable=SC2086
  "$CLI" $opdracht --seconds 1 </dev/null >/dev/full 2>"$WERK/fout.txt" || st=$?
  [ "$st" = 1 ] || faal "$opdracht >/dev/full gave $st"
  grep -qF "standard output could not be written" "$WERK/fout.txt" ||
    faal "$opdracht >/dev/full: $(cat "$WERK/fout.txt")"
done

echo "- the raw capture into a FIFO stays a FIFO, its reader gets the bytes"
: >"$JLINKSIM_CONFIG"
mkfifo "$WERK/rauw.fifo"
cat "$WERK/rauw.fifo" >"$WERK/rauw.bin" &
lezer=$!
"$CLI" swo capture --seconds 1 --raw "$WERK/rauw.fifo" >/dev/null 2>"$WERK/fout.txt" </dev/null ||
  faal "swo capture into a FIFO: $(cat "$WERK/fout.txt")"
wait "$lezer"
[ -p "$WERK/rauw.fifo" ] || faal "the FIFO was replaced"
[ -s "$WERK/rauw.bin" ] || faal "the FIFO's reader got nothing"

echo "- more input than the target takes: read as it goes, the rest counted"
printf '[rtt]\nlines_per_s = 10\n' >"$JLINKSIM_CONFIG"
head -c 20000000 /dev/zero | tr '\0' 'x' | fold -w 63 >"$WERK/invoer.txt"
st=0
"$CLI" rtt --json --seconds 1 <"$WERK/invoer.txt" >"$WERK/uit.json" 2>"$WERK/fout.txt" || st=$?
[ "$st" = 1 ] || faal "unsent input gave status $st"
/usr/bin/python3 - "$WERK/uit.json" "$WERK/invoer.txt" <<'PY' || faal "input: $(tail -2 "$WERK/uit.json")"
import json, os, sys
regels = [json.loads(r) for r in open(sys.argv[1])]
uitkomst = regels[-1]
echo = sum(1 for r in regels if r["event"] == "rtt" and r["text"].startswith("echo: "))
# Lines went through, far more than one chunk a poll allows; the rest of the
# file is counted, not dropped in silence.
assert echo > 2000, echo
assert 0 < uitkomst["unsent"] < os.path.getsize(sys.argv[2]), uitkomst
assert any("bytes of standard input were not sent" in r.get("text", "") for r in regels)
PY
# A short input goes whole, also its last line without a newline.
printf 'one\ntwo' | "$CLI" rtt --json --seconds 1 >"$WERK/uit.json" 2>"$WERK/fout.txt" ||
  faal "a short input: $(tail -2 "$WERK/uit.json")"
tail -1 "$WERK/uit.json" | grep -qF '"unsent":0' || faal "short input: $(tail -1 "$WERK/uit.json")"
grep -qF '"text":"echo: one"' "$WERK/uit.json" || faal "no echo of the first line"
echo "ok"
