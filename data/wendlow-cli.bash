# bash completion for wendlow-cli
_wendlow_cli() {
    local cur prev opdracht
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --if) COMPREPLY=($(compgen -W "swd jtag" -- "$cur")); return ;;
        --speed) [[ " ${COMP_WORDS[*]} " == *" swo "* ]] || COMPREPLY=($(compgen -W "auto adaptive" -- "$cur")); return ;;
        --config|--raw) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --addr|--size|--serial|--device|--target|--seconds|--mask|--cpu|--channel|--address|--search) return ;;
        --rate) COMPREPLY=($(compgen -W "1 10 100 1000 max" -- "$cur")); return ;;
    esac
    opdracht=
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            list|info|flash|verify|read|erase|reset|halt|go|swo|rtt|watch) opdracht=${COMP_WORDS[i]}; break ;;
        esac
    done
    local gemeen="--target --device --serial --ip --if --speed --config --wait --json --quiet --help --version"
    case $opdracht in
        "") COMPREPLY=($(compgen -W "list info flash verify read erase reset halt go swo rtt watch --help --version" -- "$cur")) ;;
        list) COMPREPLY=($(compgen -W "--usb --ip --config --json --quiet" -- "$cur")) ;;
        flash|verify)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--addr --verify $gemeen" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -X '!*.@(elf|hex|bin)' -- "$cur") $(compgen -d -- "$cur"))
            fi ;;
        read)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--size --addr $gemeen" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi ;;
        rtt) COMPREPLY=($(compgen -W "--channel --address --search --seconds --timestamps $gemeen" -- "$cur")) ;;
        watch)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--rate --seconds --csv $gemeen" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -X '!*.elf' -- "$cur") $(compgen -d -- "$cur"))
            fi ;;
        swo)
            case " ${COMP_WORDS[*]:i+1:COMP_CWORD-i-1} " in
                *" capture "*) COMPREPLY=($(compgen -W "--seconds --mask --cpu --raw $gemeen" -- "$cur")) ;;
                *" decode "*)
                    if [[ $cur == -* ]]; then
                        COMPREPLY=($(compgen -W "--json --quiet" -- "$cur"))
                    else
                        COMPREPLY=($(compgen -f -- "$cur"))
                    fi ;;
                *) COMPREPLY=($(compgen -W "capture decode" -- "$cur")) ;;
            esac ;;
        *) COMPREPLY=($(compgen -W "$gemeen" -- "$cur")) ;;
    esac
}
complete -o filenames -F _wendlow_cli wendlow-cli
