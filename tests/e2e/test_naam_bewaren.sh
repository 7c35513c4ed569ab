# A device name typed but not added: Ctrl+Q asks whether to keep it; Yes
# keeps it as a new target, present at the next start.
MET_ATSPI=1
source "$(dirname "$0")/lib.sh"

start
$ATSPI tekst STM32F051R8 STM32L476RG
toets ctrl+q
$ATSPI knop Yes
wacht_op_einde
grep -q "^DebugTarget1=STM32L476RG$" "$HOME/.Wendlow" || faal "the typed name was not stored"
grep -q "^CurrentTarget=1$" "$HOME/.Wendlow" || faal "the new target is not current"

start
$ATSPI tekst STM32L476RG NOG_EEN_NAAM
toets ctrl+q
$ATSPI knop No
wacht_op_einde
grep -q "NOG_EEN_NAAM" "$HOME/.Wendlow" && faal "a refused name was stored"
grep -q "^NumberOfTargets=2$" "$HOME/.Wendlow" || faal "the kept target was lost"
echo "ok"
