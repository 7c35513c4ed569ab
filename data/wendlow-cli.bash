# bash completion for wendlow-cli
_wendlow_cli() {
    local cur prev opdracht
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        --if) COMPREPLY=($(compgen -W "swd jtag" -- "$cur")); return ;;
        --speed) COMPREPLY=($(compgen -W "auto adaptive" -- "$cur")); return ;;
        --config) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --addr|--size|--serial|--device|--target) return ;;
    esac
    opdracht=
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            list|info|flash|verify|read|erase|reset|halt|go) opdracht=${COMP_WORDS[i]}; break ;;
        esac
    done
    local gemeen="--target --device --serial --ip --if --speed --config --wait --json --quiet --help --version"
    case $opdracht in
        "") COMPREPLY=($(compgen -W "list info flash verify read erase reset halt go --help --version" -- "$cur")) ;;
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
        *) COMPREPLY=($(compgen -W "$gemeen" -- "$cur")) ;;
    esac
}
complete -o filenames -F _wendlow_cli wendlow-cli
