# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for skillcalc-cli: its options and their values, the class
# names, the line names of the class already typed (as LINE=N and in the
# comma-separated list of --priority), and the names of saved plans after
# '@', --forget and --rename. The names come from the tool itself
# (skillcalc-cli --names [CLASS], skillcalc-cli --plans --names), so they
# never go out of date and the plans file is never read here; what the tool
# prints is only compared and quoted, never run.

# The word as the command will get it: quotes and backslashes as a shell
# reads them, without running anything; an unclosed quote is still open.
_skillcalc_cli_unquote() {
    local text=$1 out= quote= c i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $quote == "'" ]]; then
            [[ $c == "'" ]] && quote= || out+=$c
        elif [[ $quote == '"' ]]; then
            if [[ $c == '"' ]]; then
                quote=
            elif [[ $c == '\' && ${text:i+1:1} == [\"\\\$\`] ]]; then
                out+=${text:i+1:1}
                ((i++))
            else
                out+=$c
            fi
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        elif [[ $c == '\' ]]; then
            out+=${text:i+1:1}
            ((i++))
        else
            out+=$c
        fi
    done
    printf -v "$2" %s "$out"
}

# The text quoted to go on inside an open quote $2 (' or "), as a shell reads it.
_skillcalc_cli_quote_in() {
    local text=$1 out= c i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $2 == "'" && $c == "'" ]]; then
            out+="'\\''"
        elif [[ $2 == '"' && $c == [\"\\\$\`] ]]; then
            out+="\\$c"
        else
            out+=$c
        fi
    done
    printf -v "$3" %s "$out"
}

# COMPREPLY from the names (one per line) that start with the typed word,
# ignoring case as the tool does, each followed by $3 and quoted to fit
# the word as typed so far.
_skillcalc_cli_names() {
    local names=$1 suffix=$3 typed name quoted
    _skillcalc_cli_unquote "$2" typed
    COMPREPLY=()
    while IFS= read -r name; do
        [[ -n $name && ${name,,} == "${typed,,}"* ]] || continue
        case $2 in
        # Inside an open quote the reply replaces the text after the quote.
        [\"\']*) _skillcalc_cli_quote_in "$name$suffix" "${2:0:1}" quoted ;;
        *) printf -v quoted %q "$name$suffix" ;;
        esac
        COMPREPLY+=("$quoted")
    done <<<"$names"
}

# The names of the saved plans in the plans file $2 (the default one when
# empty), one per line, as the tool $1 lists them.
_skillcalc_cli_saved() {
    local library=$2
    [[ $library == '~/'* ]] && library=$HOME/${library#'~/'}
    "$1" --plans --names ${library:+--library "$library"} 2>/dev/null
}

_skillcalc_cli() {
    local cur prev words cword split
    _init_completion -s || return

    local tool=$1
    # What the words before the cursor say: the mode, the class typed, and
    # how many words still belong to the last option.
    local i word mode=plan class= pending=0 library= takes=
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if ((pending > 0)); then
            ((pending--))
            [[ $takes == library ]] && _skillcalc_cli_unquote "$word" library
            takes=
            continue
        fi
        case $word in
        --library) pending=1 takes=library ;;
        --library=*) _skillcalc_cli_unquote "${word#--library=}" library ;;
        --save | --forget) pending=1 ;;
        --rename) pending=2 ;;
        --color | --priority) pending=1 ;;
        --compare) mode=compare pending=2 ;;
        --script) mode=script ;;
        --script=* | --color=* | --priority=*) ;;
        --list) mode=list ;;
        --names) mode=names ;;
        -*) ;;
        *) [[ -z $class ]] && _skillcalc_cli_unquote "$word" class ;;
        esac
    done
    # @NAME stands for a saved plan wherever a plan is given.
    if [[ $cur == @* && $prev != --library && $prev != --save ]]; then
        _skillcalc_cli_names "$(_skillcalc_cli_saved "$tool" "$library")" "${cur#@}" ""
        # Inside an open quote the reply replaces the text after the quote, '@' included.
        if [[ ${cur:1:1} != [\"\'] ]]; then
            for i in "${!COMPREPLY[@]}"; do COMPREPLY[i]=@${COMPREPLY[i]}; done
        fi
        return
    fi
    # The plan --forget deletes, the plan --rename renames (the new name is free).
    if [[ $prev == --forget || $prev == --rename ]]; then
        _skillcalc_cli_names "$(_skillcalc_cli_saved "$tool" "$library")" "$cur" ""
        return
    fi
    # A word given to --compare is a plan code, one given to --save or
    # --rename a new name: nothing to complete.
    ((pending > 0)) && [[ $prev != --color && $prev != --library && $prev != --priority ]] && return

    case $prev in
    --library)
        _filedir
        return
        ;;
    --color)
        COMPREPLY=($(compgen -W 'auto always never' -- "$cur"))
        return
        ;;
    --priority)
        # LINE,LINE,...: the names of the class's lines for the entry after
        # the last comma, the entries before it kept as typed.
        [[ -n $class ]] || return
        local before= entry=$cur
        if [[ $cur == *,* ]]; then
            before=${cur%,*},
            entry=${cur##*,}
        fi
        _skillcalc_cli_names "$("$tool" --names "$class" 2>/dev/null)" "$entry" ""
        COMPREPLY=("${COMPREPLY[@]/#/$before}")
        return
        ;;
    --script)
        if [[ $cur != -* ]]; then
            _filedir
            [[ -z $cur ]] && COMPREPLY+=(-)
            return
        fi
        ;;
    esac
    ${split:-false} && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--json --code --color --compare --script --list --names --path --priority --goal --library --save --replace --plans --forget --rename --help --version' -- "$cur"))
        return
    fi

    case $mode in
    plan | names)
        if [[ -z $class ]]; then
            _skillcalc_cli_names "$("$tool" --names 2>/dev/null)" "$cur" ""
        elif [[ $mode == plan && $cur != *=* ]]; then
            # A line name is followed by '=' and its spec level.
            _skillcalc_cli_names "$("$tool" --names "$class" 2>/dev/null)" "$cur" "="
            ((${#COMPREPLY[@]} == 0)) || compopt -o nospace
        fi
        ;;
    esac
} &&
    complete -F _skillcalc_cli skillcalc-cli
