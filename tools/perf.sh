#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the windows against two floor programs: builds Release into
# build-release/ (or $SKILLCALC_RELEASE_DIR) and runs, alternately, the empty
# floor, the floor with labels and skillcalc itself, RUNS times each (default
# 20), on Qt's offscreen platform and under a virtual X server of its own at
# 96 dpi (no window manager); then times class windows from the click on
# their button to the end of their first paint, and the Plans window over a
# 10,000-plan file from the file read to the end of its first paint, and the
# Path window's cold open beside a plain table of the same cells; then
# the plans file at 10,000 plans (read, written, one save through the plan
# tool's store); last, the plan tool against its floors (tools/cli-speed.sh
# RUNS, in the same build folder). Prints medians and ratios as Markdown
# tables. Run it on an otherwise quiet machine.
# Usage: tools/perf.sh [RUNS] [CLASS...]   (classes default: Nightshade Bard)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
shift || true
classes=("$@")
[ ${#classes[@]} -gt 0 ] || classes=(Nightshade Bard)
[ "$runs" -ge 1 ] 2>/dev/null || { echo "perf.sh: RUNS must be a positive number" >&2; exit 2; }

tools/install-deps.sh build test >/dev/null
build="${SKILLCALC_RELEASE_DIR:-build-release}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKILLCALC_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j 8 --target skillcalc_launch skillcalc_floor skillcalc_paint_timing \
    skillcalc_plans_timing skillcalc_plans_bench skillcalc_path_timing >/dev/null
bin="$build/bench"

work=$(mktemp -d)
xvfb=""
cleanup() { [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# run NAME PROGRAM [ARG...]: one launch; appends each reported figure to
# $work/<platform>.<NAME>.<figure>.
run() {
    local name=$1
    shift
    timeout 60 "$bin/skillcalc_launch" "$@" >"$work/out" 2>"$work/err" ||
        { cat "$work/err" >&2; echo "perf.sh: $name failed" >&2; exit 1; }
    while read -r figure value; do
        echo "$value" >>"$work/$platform.$name.$figure"
    done <"$work/out"
}

median() {  # median FILE: the median of the numbers in FILE
    sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
med() { median "$work/$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", a / b }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.1f ms", v }'; }
mib() { awk -v v="$1" 'BEGIN { printf "%.1f MiB", v / 1024 }'; }

measure() {
    for ((i = 0; i < runs; ++i)); do
        run empty "$bin/skillcalc_floor" --empty
        run labels "$bin/skillcalc_floor"
        run skillcalc "$bin/skillcalc_paint_timing"
    done
    for class in "${classes[@]}"; do
        for ((i = 0; i < runs; ++i)); do run "open-$class" "$bin/skillcalc_paint_timing" "$class" 5; done
    done
    for ((i = 0; i < runs; ++i)); do run plans "$bin/skillcalc_plans_timing" 10000 5; done
    for ((i = 0; i < runs; ++i)); do
        run path "$bin/skillcalc_path_timing" "$path_code"
        run path-floor "$bin/skillcalc_path_timing" --floor "$path_code"
    done
}
# The Path window of a Bard plan at level 50 (45 rows), against a plain table of the same cells.
path_code="Bard 50 Regrowth=50 Nurture=2 Music=34 Blades=6 Blunts=1"

platforms=(offscreen xcb)
platform=offscreen
export QT_QPA_PLATFORM=offscreen
measure

exec 5<> <(:)
Xvfb -displayfd 5 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 display <&5 || { echo "perf.sh: Xvfb did not start" >&2; exit 1; }
platform=xcb
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
measure

label() { [ "$1" = xcb ] && echo "Xvfb" || echo "$1"; }
# against_floors TITLE KEY FORMAT: one row per platform, the program beside both floors.
against_floors() {
    echo "| $1 | empty floor | floor with labels | skillcalc | vs labels | vs empty |"
    echo "|---|---|---|---|---|---|"
    for p in "${platforms[@]}"; do
        e=$(med "$p.empty.$2") l=$(med "$p.labels.$2") s=$(med "$p.skillcalc.$2")
        echo "| $(label "$p") | $($3 "$e") | $($3 "$l") | $($3 "$s") | $(ratio "$s" "$l") | $(ratio "$s" "$e") |"
    done
}
echo "Medians of $runs runs each on $(nproc) cores; Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)."
echo
against_floors "start-up to first paint" startup_ms ms
echo
echo "| the first paint alone | empty floor | floor with labels | skillcalc (picker) |"
echo "|---|---|---|---|"
for p in "${platforms[@]}"; do
    echo "| $(label "$p") | $(ms "$(med "$p.empty.first_paint_ms")") | $(ms "$(med "$p.labels.first_paint_ms")")" \
        "| $(ms "$(med "$p.skillcalc.first_paint_ms")") |"
done
echo
against_floors "peak RSS (skillcalc until idle after start-up)" peak_rss_kib mib
echo
echo "| class window, click to end of first paint | cold | of which the paint | warm (created anew) | shown again | peak RSS |"
echo "|---|---|---|---|---|---|"
for p in "${platforms[@]}"; do
    for class in "${classes[@]}"; do
        f="$p.open-$class"
        echo "| $class, $(label "$p") | $(ms "$(med "$f.open_cold_ms")") | $(ms "$(med "$f.open_cold_paint_ms")")" \
            "| $(ms "$(med "$f.open_warm_ms")") | $(ms "$(med "$f.open_reshow_ms")") | $(mib "$(med "$f.peak_rss_kib")") |"
    done
done
echo
echo "| Plans window, 10,000 plans | file read | read to end of first paint | of which the paint | one letter filtered |"
echo "|---|---|---|---|---|"
for p in "${platforms[@]}"; do
    f="$p.plans"
    echo "| $(label "$p") | $(ms "$(med "$f.plans_read_ms")") | $(ms "$(med "$f.plans_shown_ms")")" \
        "| $(ms "$(med "$f.plans_paint_ms")") | $(ms "$(med "$f.plans_filter_ms")") |"
done
echo
echo "| Path window, Bard at level 50, cold open to end of first paint | floor (plain table) | Path window | of which the paint | vs floor (target 1.15×) |"
echo "|---|---|---|---|---|"
for p in "${platforms[@]}"; do
    f=$(med "$p.path-floor.path_cold_ms") w=$(med "$p.path.path_cold_ms")
    echo "| $(label "$p") | $(ms "$f") | $(ms "$w") | $(ms "$(med "$p.path.path_cold_paint_ms")") | $(ratio "$w" "$f") |"
done
echo
echo "| the plans file, 10,000 plans (median of $runs) | time | goal |"
echo "|---|---|---|"
"$bin/skillcalc_plans_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { name = $1; gsub(/"|_median/, "", name)
        goal = name == "BM_WritePlanFile" ? "" : "20 ms"
        printf "| %s | %.1f ms | %s |\n", name, $3, goal }'
echo
echo "Plan tool (tools/cli-speed.sh $runs):"
echo
SKILLCALC_RELEASE_DIR="$build" tools/cli-speed.sh "$runs"
