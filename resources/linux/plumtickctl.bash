# bash completion for plumtickctl
_plumtickctl()
{
    local cur prev words cword
    _init_completion || return

    local commands="list show set add clear export import archive status"
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands --help" -- "$cur"))
        return
    fi
    case ${words[1]} in
    list)
        ((cword == 2)) && COMPREPLY=($(compgen -W "--json" -- "$cur"))
        ;;
    show | clear)
        if ((cword == 2)); then
            COMPREPLY=($(compgen -W "{1..10}" -- "$cur"))
        elif [[ ${words[1]} == show ]] && ((cword == 3)); then
            COMPREPLY=($(compgen -W "--json" -- "$cur"))
        fi
        ;;
    export | import)
        if ((cword == 2)); then
            _filedir ptk
            # "-": standard output or input.
            [[ $cur == "" || $cur == - ]] && COMPREPLY+=(-)
        fi
        ;;
    set | add)
        # "add" finds its own slot; "set" takes the number first.
        if [[ ${words[1]} == set ]] && ((cword == 2)); then
            COMPREPLY=($(compgen -W "{1..10}" -- "$cur"))
            return
        fi
        case $prev in
        --time | --message)
            return
            ;;
        --in)
            COMPREPLY=($(compgen -W "10m 15m 30m 1h 2h" -- "$cur"))
            return
            ;;
        --from)
            COMPREPLY=($(compgen -W "today tomorrow" -- "$cur"))
            return
            ;;
        --days)
            local days="mon tue wed thu fri sat sun" done="${cur%,*}"
            [[ $cur == *,* ]] || done=""
            COMPREPLY=($(compgen -W "$days" -P "${done:+$done,}" -- "${cur##*,}"))
            compopt -o nospace 2>/dev/null
            return
            ;;
        --run)
            # A bare name is looked up on PATH, as a command.
            [[ $cur == */* ]] || COMPREPLY=($(compgen -c -- "$cur"))
            _filedir
            return
            ;;
        esac
        COMPREPLY=($(compgen -W "--time --in --once --daily --days --from --message --run \
            --shutdown" -- "$cur"))
        ;;
    esac
} &&
    complete -F _plumtickctl plumtickctl
