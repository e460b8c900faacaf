#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the plan tool against its two floors. Builds Release into
# build-release/ (or $SKILLCALC_RELEASE_DIR), writes a seeded script of COUNT
# mixed commands (level, set, code, path; bench/cli_script.cpp), and checks
# that the floor (bench/cli_floor.cpp) answers it with exactly the tool's
# bytes and that the hello world (bench/cli_hello.cpp) needs the tool's
# libraries. Then times, alternately, RUNS runs of the tool and of the floor
# over the script, each writing its answers into a file (and `cat` copying
# the answers into one), and RUNS batches of 20
# start-ups of the tool with an empty script and of the hello world; with
# valgrind installed, also counts the instructions of each (callgrind, a
# tenth of the script). Prints medians and ratios as Markdown tables.
# Usage: tools/cli-speed.sh [RUNS [COUNT [SEED [CLASS]]]]   (defaults: 11 100000 1 Bard)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11} count=${2:-100000} seed=${3:-1} class=${4:-Bard}
[ "$runs" -ge 1 ] 2>/dev/null || { echo "cli-speed.sh: RUNS must be a positive number" >&2; exit 2; }
[ "$count" -ge 10 ] 2>/dev/null || { echo "cli-speed.sh: COUNT must be a number from 10 up" >&2; exit 2; }

tools/install-deps.sh build test >/dev/null
build="${SKILLCALC_RELEASE_DIR:-build-release}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKILLCALC_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${SKILLCALC_JOBS:-$(nproc)}" \
    --target skillcalc-cli skillcalc_cli_floor skillcalc_cli_script skillcalc_cli_hello >/dev/null
tool="$build/cli/skillcalc-cli"
floor="$build/bench/skillcalc_cli_floor"
hello="$build/bench/skillcalc_cli_hello"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/skillcalc_cli_script" "$count" "$seed" "$class" >"$work/script"
commands=$(wc -l <"$work/script")

# The floor must write the tool's bytes, or it measures something else.
status=0
"$tool" --script <"$work/script" >"$work/tool.out" || status=$?
[ "$status" -le 1 ] || { echo "cli-speed.sh: skillcalc-cli exited with status $status" >&2; exit 1; }
"$floor" <"$work/script" >"$work/floor.out"
cmp -s "$work/tool.out" "$work/floor.out" ||
    { echo "cli-speed.sh: the floor's answers differ from the tool's" >&2; cmp "$work/tool.out" "$work/floor.out" >&2; exit 1; }
needed() { readelf -d "$1" | awk '/\(NEEDED\)/ { print $NF }' | sort; }
[ "$(needed "$tool")" = "$(needed "$hello")" ] ||
    { echo "cli-speed.sh: the hello world does not need the tool's libraries" >&2; exit 1; }
[ "$("$hello")" = "hello, world" ] || { echo "cli-speed.sh: the hello world failed" >&2; exit 1; }

# time_into FILE INPUT OUTPUT COMMAND...: appends the wall time of one run,
# standard input from INPUT and output into OUTPUT, in seconds.
time_into() {
    local file=$1 input=$2 output=$3 start end
    shift 3
    start=$EPOCHREALTIME
    "$@" <"$input" >"$output" 2>/dev/null || true
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }' >>"$work/$file"
}
starts() {  # starts PROGRAM [ARG...]: 20 start-ups
    for ((n = 0; n < 20; ++n)); do "$@"; done
}
# Both read the script from standard input and write their answers into a
# file, as a caller keeping them would.
for ((i = 0; i < runs; ++i)); do
    time_into tool "$work/script" "$work/answers" "$tool" --script
    time_into floor "$work/script" "$work/answers" "$floor"
    time_into cat /dev/null "$work/answers" cat "$work/tool.out"
    time_into start /dev/null /dev/null starts "$tool" --script
    time_into hello /dev/null /dev/null starts "$hello"
done

median() {  # median FILE: the median of the numbers in FILE
    sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
med() { median "$work/$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", a / b }'; }
tool_s=$(med tool) floor_s=$(med floor) cat_s=$(med cat)
start_s=$(med start) hello_s=$(med hello)

echo "Medians of $runs alternating runs on $(nproc) cores (load $(cut -d' ' -f1 /proc/loadavg));" \
    "a script of $commands commands ($class, seed $seed), $(wc -c <"$work/tool.out") bytes of answers, the same from both."
echo
echo "| | skillcalc-cli | floor | vs floor | cat of the answers | vs cat |"
echo "|---|---|---|---|---|---|"
awk -v t="$tool_s" -v f="$floor_s" -v c="$cat_s" -v n="$commands" 'BEGIN {
    printf "| script, wall time | %.3f s (%.2f µs a command) | %.3f s (%.2f µs) | %.2f× | %.4f s | %.0f× |\n",
        t, t / n * 1e6, f, f / n * 1e6, t / f, c, t / c }'
echo
echo "| start-up | skillcalc-cli --script, empty input | hello world | vs hello |"
echo "|---|---|---|---|"
awk -v t="$start_s" -v h="$hello_s" 'BEGIN { printf "| wall time, one start | %.3f ms | %.3f ms | %.2f× |\n", t / 20 * 1e3, h / 20 * 1e3, t / h }'

command -v valgrind >/dev/null || { echo; echo "(valgrind is not installed: no instruction counts)"; exit 0; }
# instructions NAME COMMAND...: the instructions of the whole process, start to exit.
instructions() {
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/$name.callgrind" "$@" >/dev/null 2>"$work/$name.valgrind" || true
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$name.valgrind"
}
head -n $((count / 10 + 1)) "$work/script" >"$work/short"
short=$(wc -l <"$work/short")
i_tool=$(instructions tool "$tool" --script <"$work/short")
i_floor=$(instructions floor "$floor" <"$work/short")
i_start=$(instructions start "$tool" --script </dev/null)
i_hello=$(instructions hello "$hello")
echo
echo "| instructions (callgrind) | skillcalc-cli | floor | vs floor |"
echo "|---|---|---|---|"
awk -v t="$i_tool" -v f="$i_floor" -v n="$short" 'BEGIN {
    printf "| %d commands | %.1f M (%.0f a command) | %.1f M (%.0f) | %.3f× |\n", n, t / 1e6, t / n, f / 1e6, f / n, t / f }'
awk -v t="$i_start" -v h="$i_hello" 'BEGIN {
    printf "| start-up: empty script / hello world | %.3f M | %.3f M | %.3f× |\n", t / 1e6, h / 1e6, t / h }'
