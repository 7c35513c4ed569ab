# First start with an empty HOME: the lock file exists while the program
# runs, Ctrl+Q ends it, and the settings file holds the base groups.
source "$(dirname "$0")/lib.sh"
SLOT=$WENDLOW_LOCK_DIR/Wendlow-$(id -un)

start
[ -e "$SLOT" ] || faal "no lock file $SLOT while running"
grep -qF "Warning: Please provide a valid path to the Segger J-Link directory" "$LOG" ||
  faal "no tool-location warning"
toets ctrl+q
wacht_op_einde
[ -e "$SLOT" ] && faal "lock file left behind"
for groep in '\[Statistiek\]' '\[Basisconfiguratie\]' '\[Gebruikersinstellingen/Venster\]' \
             '\[Configuratie\]' '\[Configuratie/Targets\]' 'StopTijd=' 'GrootteX=' 'GrootteY='; do
  grep -q "$groep" "$HOME/.Wendlow" || faal "settings file lacks $groep"
done
echo "ok"
