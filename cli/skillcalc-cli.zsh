#compdef skillcalc-cli
# SPDX-License-Identifier: GPL-3.0-or-later
# zsh completion for skillcalc-cli (installed as _skillcalc-cli, where
# compinit finds it): the same answers as the bash completion. Its options
# and their values, the class names, the line names of the class already
# typed (as LINE=N and in the comma-separated list of --priority), and the
# names of saved plans after '@', --forget and --rename. The names come from
# the tool itself (skillcalc-cli --names [CLASS], skillcalc-cli --plans
# --names), so the plans file is never read here; what the tool prints is
# only offered to compadd, which matches and quotes it, never run.
# (#compdef must stay the first line: compinit reads it there.)

# Names are matched ignoring case, as the tool reads them.
local -a _skillcalc_cli_nocase=(-M 'm:{[:lower:][:upper:]}={[:upper:][:lower:]}')

# The names of the saved plans in the plans file $2 (the default one when
# empty), one per line, as the tool $1 lists them.
_skillcalc_cli_saved() {
    local library=$2
    [[ $library == '~/'* ]] && library=$HOME/${library#'~/'}
    local -a file
    [[ -n $library ]] && file=(--library "$library")
    "$1" --plans --names $file 2>/dev/null
}

local tool=${(Q)words[1]}
# What the words before the cursor say: the mode, the class typed, and how
# many words still belong to the last option.
local i word mode=plan class= pending=0 library= takes=
for ((i = 2; i < CURRENT; i++)); do
    word=${(Q)words[i]}
    if ((pending > 0)); then
        ((pending--))
        [[ $takes == library ]] && library=$word
        takes=
        continue
    fi
    case $word in
    --library) pending=1 takes=library ;;
    --library=*) library=${word#--library=} ;;
    --save | --forget) pending=1 ;;
    --rename) pending=2 ;;
    --color | --priority) pending=1 ;;
    --compare) mode=compare pending=2 ;;
    --script) mode=script ;;
    --script=* | --color=* | --priority=*) ;;
    --list) mode=list ;;
    --names) mode=names ;;
    -*) ;;
    *) [[ -z $class ]] && class=$word ;;
    esac
done
local prev=${(Q)words[CURRENT - 1]} split=

# @NAME stands for a saved plan wherever a plan is given.
if [[ ${(Q)PREFIX} == @* && $prev != --library && $prev != --save ]]; then
    compset -P '@'
    compadd $_skillcalc_cli_nocase -V plans -- ${(f)"$(_skillcalc_cli_saved $tool $library)"}
    return
fi
# The plan --forget deletes, the plan --rename renames (the new name is free).
if [[ $prev == --forget || $prev == --rename ]]; then
    compadd $_skillcalc_cli_nocase -V plans -- ${(f)"$(_skillcalc_cli_saved $tool $library)"}
    return
fi
# A word given to --compare is a plan code, one given to --save or
# --rename a new name: nothing to complete.
((pending > 0)) && [[ $prev != --color && $prev != --library && $prev != --priority ]] && return 1

# --OPTION=VALUE: the value is completed as the word after --OPTION.
if [[ $PREFIX == --[a-z]##=* ]]; then
    prev=${PREFIX%%=*}
    compset -P '--[a-z]##='
    split=yes
fi

case $prev in
--library)
    _files
    return
    ;;
--color)
    compadd -V values -- auto always never
    return
    ;;
--priority)
    # LINE,LINE,...: the names of the class's lines for the entry after the
    # last comma, the entries before it kept as typed.
    [[ -n $class ]] || return 1
    compset -P '*,'
    compadd $_skillcalc_cli_nocase -V lines -- ${(f)"$("$tool" --names "$class" 2>/dev/null)"}
    return
    ;;
--script)
    if [[ $PREFIX != -* ]]; then
        _files
        [[ -z $PREFIX ]] && compadd -- -
        return
    fi
    ;;
esac
[[ -n $split ]] && return 1

if [[ $PREFIX == -* ]]; then
    compadd -V options -- --json --code --color --compare --script --list --names --path --priority --goal --library \
        --save --replace --plans --forget --rename --help --version
    return
fi

case $mode in
plan | names)
    if [[ -z $class ]]; then
        compadd $_skillcalc_cli_nocase -V classes -- ${(f)"$("$tool" --names 2>/dev/null)"}
    elif [[ $mode == plan && $PREFIX != *=* ]]; then
        # A line name is followed by '=' and its spec level.
        compadd $_skillcalc_cli_nocase -V lines -S '=' -- ${(f)"$("$tool" --names "$class" 2>/dev/null)"}
    fi
    ;;
esac
