# What a screen reader gets: the target tree after Ctrl+K, and the SWO trace
# end to end (the stand-in GDB server's raw port carries ITM packets; the
# raw pane shows them as lines per stimulus port), read through the
# accessibility tree.
MET_ATSPI=1
source "$(dirname "$0")/lib.sh"
met_simulator
sed -i 's|^\[Configuratie\]$|[Configuratie]\nSWOMaskBits=7\nWatchVariables=counter|' "$HOME/.Wendlow" \
  # SWO ports 0, 1 and 2; the image's counter on the Watch page
export JLINKSIM_SWO_INTERVAL_MS=20
sim_config '[variable]\naddress = 0x20002000\ntype = u32\nlaw = counter 10\n'
start
# Every field says what it is, not only "text" or "spin button".
naamloos=$($ATSPI naamloos)
[ -z "$naamloos" ] || faal "fields without an accessible name:
$naamloos"
toets ctrl+k
wacht_op_log "Chip ID : 0x1ba01477"
$ATSPI tab "Target Information"
for item in "ARM processor" "Core Type : Cortex-M3 (0x030000ff)" "STM32 F1 High Density" \
            "Unique ID:  0x066dff34" "VTarget : 3.300V"; do
  [ "$($ATSPI cel "$item")" = "$item" ] || faal "the target tree item \"$item\" is not readable"
done
toets ctrl+k
wacht_op_log "Connection terminated"

# A watched value is read as the table shows it, and follows it.
$ATSPI tab "Watch"
toets ctrl+k
wacht_op_log "Chip ID : 0x1ba01477"
waarde() { $ATSPI rij counter | cut -f5; }
# Read once before there is a value (as a screen reader does when the page
# shows), then while sampling runs.
[ -z "$(waarde)" ] || faal "a value before sampling: $(waarde)"
$ATSPI knop "Start watching"
eerst=
for i in $(seq 1 50); do eerst=$(waarde); [ -n "$eerst" ] && break; sleep 0.2; done
[[ $eerst =~ ^[0-9]+$ ]] || faal "the counter's value cell reads \"$eerst\""
later=$eerst
for i in $(seq 1 50); do later=$(waarde); [ "$later" != "$eerst" ] && break; sleep 0.2; done
[ "$later" != "$eerst" ] || faal "the counter's value cell stays \"$eerst\" while it counts"
$ATSPI rij counter | cut -f6,7 | grep -qE '^[0-9]+'$'\t''[0-9]+$' || faal "min and max not readable"
toets ctrl+k
wacht_op_log "Connection terminated"

toets ctrl+g
wacht_op_log "Waiting for GDB connection..."
$ATSPI knop "Start GDB SWO client"
$ATSPI tab "SWO ITM raw text output"
cel=$($ATSPI cel "[0] @") || faal "no trace line readable through the accessibility tree"
[[ $cel =~ ^\[0\]\ @[0-9]+\ tick\ [0-9]+$ ]] || faal "the raw pane shows \"$cel\", not a decoded line"
$ATSPI cel "[1] @" >/dev/null || faal "no line of stimulus port 1"
$ATSPI knop "Stop GDB SWO Client"
toets ctrl+g
wacht_op_log "Debugging session terminated."
toets ctrl+q
wacht_op_einde
echo "ok"
