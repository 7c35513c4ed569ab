# What a screen reader gets: the target tree after Ctrl+K, and the SWO trace
# end to end (the stand-in GDB server's raw port carries ITM packets; the
# raw pane shows them as lines per stimulus port), read through the
# accessibility tree.
MET_ATSPI=1
source "$(dirname "$0")/lib.sh"
met_simulator
sed -i 's|^\[Configuratie\]$|[Configuratie]\nSWOMaskBits=7|' "$HOME/.Wendlow" # ports 0, 1 and 2
export JLINKSIM_SWO_INTERVAL_MS=20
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
