# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for skillcalc-cli: the same answers as the bash completion.
# Its options and their values, the class names, the line names of the
# class already typed (as LINE=N and in the comma-separated list of
# --priority), and the names of saved plans after '@', --forget and
# --rename. The names come from the tool itself (skillcalc-cli --names
# [CLASS], skillcalc-cli --plans --names), so the plans file is never read
# here; what the tool prints is only compared and printed as candidates,
# which fish quotes when it inserts them, never run.

# The names (after the first argument) that start with the typed word
# $argv[1], ignoring case as the tool does, each after the prefix $argv[2]
# and before the suffix $argv[3].
function __skillcalc_cli_names
    set -l typed $argv[1]
    set -l prefix $argv[2]
    set -l suffix $argv[3]
    for name in (string match -rie -- '^'(string escape --style=regex -- $typed) $argv[4..-1])
        test -n "$name"; and printf '%s\n' "$prefix$name$suffix"
    end
end

# The names of the saved plans in the plans file $argv[2] (the default one
# when empty), one per line, as the tool $argv[1] lists them.
function __skillcalc_cli_saved
    set -l library (string replace -r '^~/' "$HOME/" -- $argv[2])
    set -l file
    test -n "$library"; and set file --library $library
    $argv[1] --plans --names $file 2>/dev/null
end

function __skillcalc_cli_complete
    set -l words (commandline -opc)
    # The word under the cursor as the tool will get it; an open quote is still open.
    set -l cur (commandline -ct | string unescape 2>/dev/null)
    or set cur (commandline -ct)
    set -l tool $words[1]
    # What the words before the cursor say: the mode, the class typed, and
    # how many words still belong to the last option.
    set -l mode plan
    set -l class
    set -l pending 0
    set -l library
    set -l takes
    for word in $words[2..-1]
        if test $pending -gt 0
            set pending (math $pending - 1)
            test "$takes" = library; and set library $word
            set takes
            continue
        end
        switch $word
            case --library
                set pending 1
                set takes library
            case '--library=*'
                set library (string replace -- --library= '' $word)
            case --save --forget --color --priority
                set pending 1
            case --rename
                set pending 2
            case --compare
                set mode compare
                set pending 2
            case --script
                set mode script
            case '--script=*' '--color=*' '--priority=*'
            case --list
                set mode list
            case --names
                set mode names
            case '-*'
            case '*'
                test -z "$class"; and set class $word
        end
    end
    set -l prev
    test (count $words) -gt 1; and set prev $words[-1]

    # @NAME stands for a saved plan wherever a plan is given.
    if string match -q -- '@*' $cur; and test "$prev" != --library -a "$prev" != --save
        __skillcalc_cli_names (string sub -s 2 -- "$cur") @ '' (__skillcalc_cli_saved $tool "$library")
        return
    end
    # The plan --forget deletes, the plan --rename renames (the new name is free).
    if test "$prev" = --forget -o "$prev" = --rename
        __skillcalc_cli_names "$cur" '' '' (__skillcalc_cli_saved $tool "$library")
        return
    end
    # A word given to --compare is a plan code, one given to --save or
    # --rename a new name: nothing to complete.
    if test $pending -gt 0; and not contains -- "$prev" --color --library --priority
        return
    end

    # --OPTION=VALUE: the value is completed as the word after --OPTION,
    # each answer keeping the --OPTION= before it.
    set -l given
    if string match -qr -- '^--[a-z]+=' "$cur"
        set prev (string replace -r -- '=.*' '' "$cur")
        set given $prev=
        set cur (string replace -r -- '^[^=]*=' '' "$cur")
    end

    switch "$prev"
        case --library
            __fish_complete_path "$cur" | string replace -r -- '^' "$given" | string replace -r -- '\t.*' ''
            return
        case --color
            __skillcalc_cli_names "$cur" "$given" '' auto always never
            return
        case --priority
            # LINE,LINE,...: the names of the class's lines for the entry
            # after the last comma, the entries before it kept as typed.
            test -n "$class"; or return
            set -l before (string match -r -- '^.*,' "$cur")
            set -l entry (string replace -r -- '^.*,' '' "$cur")
            __skillcalc_cli_names "$entry" "$given$before" '' ($tool --names $class 2>/dev/null)
            return
        case --script
            if not string match -q -- '-*' "$cur"
                test -z "$cur"; and echo -
                __fish_complete_path "$cur" | string replace -r -- '^' "$given" | string replace -r -- '\t.*' ''
                return
            end
    end
    test -n "$given"; and return

    if string match -q -- '-*' "$cur"
        __skillcalc_cli_names "$cur" '' '' --json --code --color --compare --script --list --names --path --priority \
            --goal --library --save --replace --plans --forget --rename --help --version
        return
    end

    switch $mode
        case plan names
            if test -z "$class"
                __skillcalc_cli_names "$cur" '' '' ($tool --names 2>/dev/null)
            else if test $mode = plan; and not string match -q -- '*=*' "$cur"
                # A line name is followed by '=' and its spec level; fish
                # adds no blank after an answer that ends in '='.
                __skillcalc_cli_names "$cur" '' = ($tool --names $class 2>/dev/null)
            end
    end
end

# Every answer comes from the function above, in the order it gives them.
complete -c skillcalc-cli -f -k -a '(__skillcalc_cli_complete)'
