#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks of the installed files, run on a staged install (DESTDIR) under /usr.
# Usage: install_check.sh stage STAGING BUILD_DIR   installs BUILD_DIR into STAGING
#        install_check.sh MODE STAGING             MODE: layout desktop_entry metainfo manual
#        install_check.sh changelog STAGING NEWS   the changelog and release notes against NEWS
# Exits 1 on a fault, 77 (skipped) when the tool a check needs is missing.
set -euo pipefail
mode=$1 staging=$2
root=$staging/usr
id=org.skillcalc.SkillsCalculator
sizes=(16 32 48 64 128 256)

fail() { echo "FAIL: $*"; exit 1; }
need() { command -v "$1" >/dev/null || { echo "skipped: $1 is not installed"; exit 77; }; }

# The files the desktop looks for, and nothing else.
expected_files() {
    echo usr/bin/skillcalc
    echo usr/bin/skillcalc-cli
    echo usr/share/bash-completion/completions/skillcalc-cli
    echo usr/share/zsh/vendor-completions/_skillcalc-cli
    echo usr/share/fish/vendor_completions.d/skillcalc-cli.fish
    echo "usr/share/applications/$id.desktop"
    for size in "${sizes[@]}"; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
    echo "usr/share/man/man1/skillcalc-cli.1.gz"
    echo "usr/share/man/man1/skillcalc.1.gz"
    echo "usr/share/metainfo/$id.metainfo.xml"
    echo usr/share/doc/skillcalc/changelog.gz
    echo usr/share/doc/skillcalc/copyright
    echo usr/share/lintian/overrides/skillcalc
}

# Width and height from a PNG's header chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", ($1*2^24)+($2*2^16)+($3*2^8)+$4, ($5*2^24)+($6*2^16)+($7*2^8)+$8 }'; }

# Runs a validator and fails on any error or warning it reports.
validate() {
    local output status=0
    output=$("$@" 2>&1) || status=$?
    echo "$output"
    [ "$status" -eq 0 ] || fail "$1 exited with status $status"
     ! grep -Eq '(^|: )(error|warning):|^[EW]: ' <<<"$output" || fail "$1 reported errors or warnings"
}

case $mode in
stage)
    build=$3
    rm -rf "$staging"
    DESTDIR=$staging cmake --install "$build" --prefix /usr >/dev/null
    ;;
layout)
    diff <(expected_files | sort) <(cd "$staging" && find . -type f -printf '%P\n' | sort) ||
        fail "installed files differ from the expected list (< expected, > installed)"
    for size in "${sizes[@]}"; do
        png=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
        [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
    done
    grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"
    desktop=$root/share/applications/$id.desktop
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$root/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
    [ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the desktop entry's Icon is not $id"
    version=$("$root/bin/skillcalc-cli" --version | awk '{ print $NF }')
    grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" ||
        fail "the metainfo has no release $version"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/share/metainfo/$id.metainfo.xml" ||
        fail "the metainfo does not launch $id.desktop"
    # bash-completion loads a command's completion from the file of its name.
    completion=$root/share/bash-completion/completions/skillcalc-cli
    [ "$(bash --norc --noprofile -c 'source "$1" && complete -p skillcalc-cli' bash "$completion")" = \
        "complete -F _skillcalc_cli skillcalc-cli" ] || fail "$completion does not register the completion of skillcalc-cli"
    # compinit takes a completion function from its first line.
    completion=$root/share/zsh/vendor-completions/_skillcalc-cli
    [ "$(head -n 1 "$completion")" = "#compdef skillcalc-cli" ] || fail "$completion does not start with #compdef skillcalc-cli"
    # fish loads the file of the command's name on first use.
    completion=$root/share/fish/vendor_completions.d/skillcalc-cli.fish
    if command -v fish >/dev/null; then
        registered=$(HOME=$staging/fish-home XDG_CONFIG_HOME=$staging/fish-home XDG_DATA_HOME=$staging/fish-home \
            fish --no-config -c 'source $argv[1]; and complete -c skillcalc-cli' "$completion")
        rm -rf "$staging/fish-home"
        grep -q -- "-a '(__skillcalc_cli_complete)'" <<<"$registered" ||
            fail "$completion does not register the completion of skillcalc-cli"
    fi
    ;;
desktop_entry)
    need desktop-file-validate
    validate desktop-file-validate "$root/share/applications/$id.desktop"
    ;;
metainfo)
    need appstreamcli
    validate appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
    ;;
manual)
    need groff
    for page in skillcalc skillcalc-cli; do
        warnings=$(zcat "$root/share/man/man1/$page.1.gz" | groff -man -ww -z -Tutf8 2>&1)
        [ -z "$warnings" ] || fail "$page.1 does not format cleanly: $warnings"
    done
    manual=$(zcat "$root/share/man/man1/skillcalc-cli.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null)
    help=$("$root/bin/skillcalc-cli" --help)
    # Every long option of --help, and every script command it lists.
    options=$(grep -oE '^ +(-[a-z],)?--[a-z-]+' <<<"$help" | sed 's/.*--//')
    commands=$(sed -n '/Commands:/,/^ \{0,3\}[^ ]/s/^    \([a-z]\+\) .*/\1/p' <<<"$help")
    [ -n "$options" ] && [ -n "$commands" ] || fail "could not read options and commands from --help"
    for option in $options; do
        grep -Eq "^ +(-[a-z], )?--$option\b" <<<"$manual" || fail "the manual does not explain --$option"
    done
    for command in $commands; do
        grep -Eq "^ +$command\b" <<<"$manual" || fail "the manual does not explain the script command '$command'"
    done
    # The program's own two options, answered without a display.
    manual=$(zcat "$root/share/man/man1/skillcalc.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null)
    options=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/skillcalc" --help | grep -oE '^ +--[a-z-]+' | sed 's/.*--//')
    [ -n "$options" ] || fail "could not read options from skillcalc --help"
    for option in $options; do
        grep -Eq "^ +--$option\b" <<<"$manual" || fail "the skillcalc manual does not explain --$option"
    done
    ;;
changelog)
    need dpkg-parsechangelog
    news=$3
    changelog=$(zcat "$root/share/doc/skillcalc/changelog.gz")
    metainfo=$root/share/metainfo/$id.metainfo.xml
    releases=$(sed -n 's/^## \([0-9.]*\) (\(.*\))$/\1 \2/p' "$news")
    [ -n "$releases" ] || fail "no release headings in $news"
    # Each release in order with its date: in the changelog (its weekday as
    # the calendar has it) and in the metainfo.
    read_back=$(dpkg-parsechangelog -l - --format rfc822 --all -S Version <<<"$changelog" | grep .)
    [ "$read_back" = "$(cut -d' ' -f1 <<<"$releases")" ] || fail "the changelog's versions are '$read_back'"
    while read -r version date; do
        day=$(LC_ALL=C date -u -d "$date" '+%a, %d %b %Y' | sed 's/, 0/, /')
        grep -qx " -- .*  $day 00:00:00 +0000" <<<"$(sed -n "/^skillcalc ($version)/,/^ -- /p" <<<"$changelog")" ||
            fail "the changelog's $version entry is not dated $day"
        grep -q "<release version=\"$version\" date=\"$date\">" "$metainfo" || fail "the metainfo has no release $version of $date"
    done <<<"$releases"
    long=$(grep -v '^ -- ' <<<"$changelog" | awk 'length > 80')
    [ -z "$long" ] || fail "changelog lines longer than 80 characters: $long"
    items=$(grep -c '^- ' "$news")
    [ "$(grep -c '^  \* ' <<<"$changelog")" -eq "$items" ] || fail "the changelog does not hold the $items items of $news"
    [ "$(grep -c '<li>' "$metainfo")" -ge "$items" ] || fail "the metainfo does not hold the $items items of $news"
    ;;
*)
    echo "usage: install_check.sh stage STAGING BUILD_DIR | {layout|desktop_entry|metainfo|manual} STAGING | changelog STAGING NEWS" >&2
    exit 2
    ;;
esac
