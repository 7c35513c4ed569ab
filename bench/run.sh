#!/usr/bin/env bash
# Runs every benchmark side by side with its baseline and prints a table of
# ratios. Timings are only meaningful against each other within one run.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
if [ -z "${WENDLOW_BENCH_BINNEN:-}" ]; then
  export WENDLOW_BENCH_BINNEN=1
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$BUILD"
fi
WERK=$(mktemp -d /tmp/wendlow-benchXXXXXX)
trap 'rm -rf "$WERK"' EXIT
export HOME=$WERK/home NO_AT_BRIDGE=1 XDG_STATE_HOME=$WERK/state
mkdir -p "$HOME"
BENCH=$BUILD/bin/wendlow_bench

instellingen() {
  cat > "$HOME/.Wendlow" <<CFG
[Gebruikersinstellingen/Venster]
GrootteX=1250
GrootteY=960
[Configuratie]
SeggerDir=$BUILD/segger
ARMDir=$BUILD/toolchain
Debugpoort=9631
SWORauwPoort=9632
SWOFormattedPoort=9633
[Configuratie/Targets]
NumberOfTargets=1
DebugTarget0=STM32F103ZE
CPUFreq0=72000000
DebugInterface0=1
SerNumberID0=123456789
CFG
}

mediaan() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ms() { local b e; b=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(((e - b) / 1000000)); }

# Each row says which way is better: "lower" (a time, a gap, a cost) or
# "higher" (a rate).
printf '%-44s %14s %14s %8s  %s\n' "benchmark" "measured" "baseline" "ratio" "better"

# 1. Start-up to the first idle event, alternating the program with a bare
# frame and with the same widgets without the program.
instellingen
: >"$WERK/p"; : >"$WERK/k"; : >"$WERK/z"
for i in $(seq 1 7); do
  ms "$BENCH" opstart >>"$WERK/p"
  ms "$BUILD/bin/kaal_frame" >>"$WERK/k"
  ms "$BUILD/bin/zelfde_widgets" >>"$WERK/z"
done
p=$(mediaan <"$WERK/p"); k=$(mediaan <"$WERK/k"); z=$(mediaan <"$WERK/z")
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "start-up to first idle (vs bare frame)" "$p" "$k" "$(echo "$p / $k" | bc -l)" "lower"
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "start-up to first idle (vs same widgets)" "$p" "$z" "$(echo "$p / $z" | bc -l)" "lower"
# Instructions do not depend on what else the machine does.
if command -v valgrind >/dev/null; then
  instructies() {
    valgrind --tool=callgrind --callgrind-out-file="$WERK/cg.out" "$@" >/dev/null 2>"$WERK/vg.txt"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$WERK/vg.txt"
  }
  pi=$(instructies "$BENCH" opstart); zi=$(instructies "$BUILD/bin/zelfde_widgets")
  printf '%-44s %10s M %12s M %8.2f  %s\n' "start-up instructions (vs same widgets)" "$((pi / 1000000))" "$((zi / 1000000))" "$(echo "$pi / $zi" | bc -l)" "lower"
fi

# 1b. Start-up with 10,000 target records against start-up with one.
instellingen
cp "$HOME/.Wendlow" "$WERK/een"
{
  sed '/^\[Configuratie\/Targets\]/,$d' "$WERK/een"
  echo "[Configuratie/Targets]"
  echo "NumberOfTargets=10000"
  for i in $(seq 0 9999); do
    printf 'DebugTarget%d=DEVICE_%05d\nCPUFreq%d=72000000\nDebugInterface%d=1\nSerNumberID%d=%d\n' \
      "$i" "$i" "$i" "$i" "$i" $((100000 + i))
  done
} >"$WERK/tienduizend"
: >"$WERK/t1"; : >"$WERK/t10k"
for i in $(seq 1 5); do
  cp "$WERK/een" "$HOME/.Wendlow"; ms "$BENCH" opstart >>"$WERK/t1"
  cp "$WERK/tienduizend" "$HOME/.Wendlow"; ms "$BENCH" opstart >>"$WERK/t10k"
done
t1=$(mediaan <"$WERK/t1"); t10k=$(mediaan <"$WERK/t10k")
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "start-up, 10,000 targets (vs one target)" "$t10k" "$t1" "$(echo "$t10k / $t1" | bc -l)" "lower"

# 2. Writing a 512 KiB image through the window vs objcopy + library calls.
export WENDLOW_JLINK_LIB=$BUILD/lib/libjlinksim.so JLINKSIM_STATE=$WERK/sim
mkdir -p "$JLINKSIM_STATE"
head -c $((512 * 1024)) /dev/urandom >"$WERK/groot.bin"
arm-none-eabi-objcopy -I binary -O elf32-littlearm -B arm --change-section-address .data=0x08000000 "$WERK/groot.bin" "$WERK/groot.elf"
instellingen
read -r _ venster basis < <("$BENCH" flash "$WERK/groot.elf" 2>/dev/null | grep '^flash ')
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "write 512 KiB image (vs objcopy+library)" "$venster" "$basis" "$(echo "$venster / $basis" | bc -l)" "lower"

# 2b. The event loop while a 512 KiB write takes as long as on a real probe.
printf '[timing]\nconnect_ms = 300\nflash_kib_per_s = 40\nread_kib_per_s = 600\n' >"$WERK/traag.ini"
instellingen
read -r _ gat periode < <(JLINKSIM_CONFIG=$WERK/traag.ini "$BENCH" vloeiend "$WERK/groot.elf" 2>/dev/null | grep '^vloeiend ')
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "largest event-loop gap, timed write" "$gat" "$periode" "$(echo "$gat / $periode" | bc -l)" "lower"

# 3. SWO ingest from the stand-in server, offered faster than the pane needs.
export JLINKSIM_SWO_INTERVAL_MS=2 JLINKSIM_SWO_REGELS=2000 JLINKSIM_SWO_TELLER=$WERK/swo-teller
instellingen
read -r _ ontvangen aangeboden gat stilGat < <("$BENCH" swo 2>/dev/null | grep '^swo ')
printf '%-44s %10s B/s %10s B/s %8.2f  %s\n' "SWO ingest into the pane (vs server sent)" "$ontvangen" "$aangeboden" "$(echo "$ontvangen / $aangeboden" | bc -l)" "higher"
# The gap includes the timer's own 10 ms; the baseline is the idle window's.
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "largest event-loop gap, SWO ingest (vs idle)" "$gat" "$stilGat" "$(echo "$gat / $stilGat" | bc -l)" "lower"
unset JLINKSIM_SWO_INTERVAL_MS JLINKSIM_SWO_REGELS JLINKSIM_SWO_TELLER

# 4. 100,000 lines into the log pane.
instellingen
read -r _ regels verhouding < <("$BENCH" log 2>/dev/null | grep '^log ')
printf '%-44s %8s lines/s %14s %8.2f  %s\n' "log pane (time of last vs first 5,000 lines)" "$regels" "-" "$verhouding" "lower"

# 5. Decoding a 64 MiB SWO capture on the command line (text to /dev/null),
# against reading the same file through md5sum.
"$BUILD/bin/itm_opname" 64 "$WERK/opname.swo"
cat "$WERK/opname.swo" >/dev/null
: >"$WERK/d"; : >"$WERK/m"
for i in 1 2 3; do
  ms "$BUILD/bin/wendlow-cli" swo decode "$WERK/opname.swo" >>"$WERK/d"
  ms md5sum "$WERK/opname.swo" >>"$WERK/m"
done
d=$(mediaan <"$WERK/d"); m=$(mediaan <"$WERK/m")
printf '%-44s %9s MB/s %9s MB/s %8.2f  %s\n' "swo decode, 64 MiB capture (vs md5sum)" "$((67108 / d))" "$((67108 / m))" "$(echo "$m / $d" | bc -l)" "higher"

# 6. The raw SWO page fed with that capture at 4 MB/s through the window.
instellingen
read -r _ gevoerd aangeboden rauwGat < <("$BENCH" rauw "$WERK/opname.swo" 2>/dev/null | grep '^rauw ')
printf '%-44s %10s B/s %10s B/s %8.2f  %s\n' "raw SWO page decoding (vs 4 MB/s offered)" "$gevoerd" "$aangeboden" "$(echo "$gevoerd / $aangeboden" | bc -l)" "higher"
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "largest event-loop gap, raw SWO page" "$rauwGat" "10" "$(echo "$rauwGat / 10" | bc -l)" "lower"

# 7. RTT from a firmware that floods at 4 MB/s, through the window for 5 s:
# what reached the pane (held or dropped by its limit) against what the
# library handed over (the simulator's log of every read).
printf '[rtt]\nup_buffers = 1\nbytes_per_s = 4000000\nup_size = 32768\nfound_after_ms = 10\n' >"$WERK/rtt.ini"
instellingen
rm -f "$JLINKSIM_STATE/calls.log"
read -r _ inPaneel rttGat < <(JLINKSIM_CONFIG=$WERK/rtt.ini "$BENCH" rtt 2>/dev/null | grep '^rtt ')
geleverd=$(sed -n 's/^JLINK_RTTERMINAL_Read(0, [0-9]* bytes) = \([0-9]*\)$/\1/p' "$JLINKSIM_STATE/calls.log" | awk '{s += $1} END {print s + 0}')
printf '%-44s %11s B %11s B %8.2f  %s\n' "RTT window, 4 MB/s: pane (vs library gave)" "$inPaneel" "$geleverd" "$(echo "$inPaneel / $geleverd" | bc -l)" "higher"
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "largest event-loop gap, RTT at 4 MB/s" "$rttGat" "20" "$(echo "$rttGat / 20" | bc -l)" "lower"

# 7a. The simulator's top rate (100 MB/s into the largest buffer the board's
# RAM holds): the window shows what it can and the library counts the rest
# as lost; the event loop must not notice.
printf '[rtt]\nup_buffers = 1\nbytes_per_s = 100000000\nup_size = 49152\nfound_after_ms = 10\n' >"$WERK/rttvol.ini"
instellingen
read -r _ _ rttVolGat < <(JLINKSIM_STATE= JLINKSIM_CONFIG=$WERK/rttvol.ini "$BENCH" rtt 2>/dev/null | grep '^rtt ')
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "largest event-loop gap, RTT at top rate" "$rttVolGat" "20" "$(echo "$rttVolGat / 20" | bc -l)" "lower"

# 7b. wendlow-cli rtt for 5 s at the top rate into a reader that takes
# nothing: the peak memory above the same command with a silent firmware.
piek() { # command...: the peak RSS in KiB, its output into a stalled pipe
  local f=$WERK/piek
  { /usr/bin/time -f %M -o "$f" "$@" 2>/dev/null </dev/null || true; } | sleep 8
  tail -1 "$f"
}
printf '[rtt]\nup_buffers = 1\nlines_per_s = 0\nfound_after_ms = 10\n' >"$WERK/rttstil.ini"
stil=$(JLINKSIM_STATE= JLINKSIM_CONFIG=$WERK/rttstil.ini piek "$BUILD/bin/wendlow-cli" --config "$HOME/.Wendlow" rtt --seconds 5)
vol=$(JLINKSIM_STATE= JLINKSIM_CONFIG=$WERK/rttvol.ini piek "$BUILD/bin/wendlow-cli" --config "$HOME/.Wendlow" rtt --seconds 5)
printf '%-44s %11s KiB %10s KiB %8.2f  %s\n' "wendlow-cli rtt, stalled reader: RSS above idle" "$((vol - stil))" "65536" "$(echo "($vol - $stil) / 65536" | bc -l)" "lower"

# 7c. A firmware at 8 MB/s through wendlow-cli rtt into a file: the
# rate, and whether the file holds exactly what the library handed over.
printf '[rtt]\nup_buffers = 1\nbytes_per_s = 8000000\nup_size = 49152\nfound_after_ms = 10\n' >"$WERK/rtt8.ini"
rm -f "$JLINKSIM_STATE/calls.log"
JLINKSIM_CONFIG=$WERK/rtt8.ini "$BUILD/bin/wendlow-cli" --config "$HOME/.Wendlow" rtt --seconds 5 \
  >"$WERK/rtt.txt" 2>/dev/null </dev/null || true
geleverd=$(sed -n 's/^JLINK_RTTERMINAL_Read(0, [0-9]* bytes) = \([0-9]*\)$/\1/p' "$JLINKSIM_STATE/calls.log" | awk '{s += $1} END {print s + 0}')
grootte=$(stat -c %s "$WERK/rtt.txt")
printf '%-44s %9s MB/s %9s MB/s %8.2f  %s\n' "wendlow-cli rtt > file (vs 8 MB/s firmware)" "$(echo "scale=1; $grootte / 5000000" | bc)" "8" "$(echo "$grootte / 40000000" | bc -l)" "higher"
printf '%-44s %11s B %11s B %8.2f  %s\n' "wendlow-cli rtt: file (vs library gave)" "$grootte" "$geleverd" "$(echo "$grootte / $geleverd" | bc -l)" "higher"

# 8. The watch. Sampling 8 variables (5 reads a sample) as fast as the
# simulated probe allows, 100 us a read: our samples a second against the
# same reads called straight on the library (no call log: it would weigh on
# both).
printf '[timing]\nreadmem_us = 100\n' >"$WERK/watch.ini"
read -r _ ons kaal < <(JLINKSIM_STATE= JLINKSIM_CONFIG=$WERK/watch.ini "$BUILD/bin/watch_bench" 2>/dev/null | grep '^watch ')
printf '%-44s %9s /s %11s /s %8.2f  %s\n' "watch samples, 8 variables (vs bare reads)" "$ons" "$kaal" "$(echo "$ons / $kaal" | bc -l)" "higher"
printf '%-44s %9.1f us %9.1f us %8.2f  %s\n' "watch time per sample (vs bare, goal 1.10)" "$(echo "1000000 / $ons" | bc -l)" "$(echo "1000000 / $kaal" | bc -l)" "$(echo "$kaal / $ons" | bc -l)" "lower"

# 8b. The plot drawn with 1,000,000 samples of 4 variables, against the
# 16 ms of a frame at 60 Hz.
instellingen
read -r _ plotMs plotDoel < <("$BENCH" plot 2>/dev/null | grep '^plot ')
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "plot frame, 1,000,000 samples x 4" "$plotMs" "$plotDoel" "$(echo "$plotMs / $plotDoel" | bc -l)" "lower"

# 8c. Sampling 4 of the demo firmware's variables at 1 kHz with the plot in
# view: the largest event-loop gap against the 20 ms goal, and against the
# same window idle just before.
instellingen
echo "BestandPad0=$BUILD/fixtures/blink.elf" >>"$HOME/.Wendlow"
printf '[timing]\nreadmem_us = 100\n[variable]\naddress = 0x20002004\ntype = f32\nlaw = sine 1 1\n' >"$WERK/watch1k.ini"
read -r _ watchGat watchTempo stilGat < <(JLINKSIM_CONFIG=$WERK/watch1k.ini "$BENCH" watch 2>/dev/null | grep '^watch ')
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "largest event-loop gap, watch 1 kHz + plot" "$watchGat" "20" "$(echo "$watchGat / 20" | bc -l)" "lower"
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "the same (vs the window idle)" "$watchGat" "$stilGat" "$(echo "$watchGat / $stilGat" | bc -l)" "lower"
printf '%-44s %12s /s %12s /s %8.2f  %s\n' "watch rate reached at 1 kHz" "$watchTempo" "1000" "$(echo "$watchTempo / 1000" | bc -l)" "higher"

# 9. The watch's symbol reader on an image with 100 MB of debug information:
# reading it and resolving three names, time and peak memory, against gdb
# on the same file; and 1,000 names resolved after reading.
bash "$(dirname "$0")/grootBeeld.sh" "$WERK/groot.elf" 100
NAMEN=(g5_17.lid3 g50_1999.lid23 'g99_0.lid2[1]')
: >"$WERK/s"; : >"$WERK/g"
for i in 1 2 3; do
  /usr/bin/time -f "%e %M" -o "$WERK/tijd" "$BUILD/bin/symbolen_bench" "$WERK/groot.elf" "${NAMEN[@]}" >/dev/null
  cat "$WERK/tijd" >>"$WERK/s"
  /usr/bin/time -f "%e %M" -o "$WERK/tijd" gdb-multiarch -batch -nx -ex "p &${NAMEN[0]}" \
    -ex "p &${NAMEN[1]}" -ex "p &${NAMEN[2]}" "$WERK/groot.elf" >/dev/null 2>&1
  cat "$WERK/tijd" >>"$WERK/g"
done
st=$(cut -d' ' -f1 "$WERK/s" | mediaan); sm=$(cut -d' ' -f2 "$WERK/s" | mediaan)
gt=$(cut -d' ' -f1 "$WERK/g" | mediaan); gm=$(cut -d' ' -f2 "$WERK/g" | mediaan)
printf '%-44s %12s s %13s s %8.2f  %s\n' "3 names, 100 MB of debug info (vs gdb)" "$st" "$gt" "$(echo "$st / $gt" | bc -l)" "lower"
printf '%-44s %10s MiB %11s MiB %8.2f  %s\n' "peak memory, the same (vs gdb)" "$((sm / 1024))" "$((gm / 1024))" "$(echo "$sm / $gm" | bc -l)" "lower"
read -r _ namenMs _ < <("$BUILD/bin/symbolen_bench" "$WERK/groot.elf" --allemaal 1000)
printf '%-44s %12s ms %12s ms %8.2f  %s\n' "1,000 names resolved (vs 20 ms)" "$namenMs" "20" "$(echo "$namenMs / 20" | bc -l)" "lower"
