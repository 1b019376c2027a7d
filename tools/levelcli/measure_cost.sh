#!/usr/bin/env bash
# The tool's cost in instructions, counted by callgrind, on a fixed set of
# generated levels (13 bottles, 11 colours, 2 empty; seeds 1..COUNT).
#
#   tools/levelcli/measure_cost.sh [LEVELCLI [COUNT]] [-- SOLVE_OPTIONS...]
#   e.g. tools/levelcli/measure_cost.sh build/tools/levelcli/levelcli 30 -- --background
#
# For each level it counts one whole `levelcli solve LEVEL` run (read, checks,
# solve, output) and, in a second run, the solve alone (collection toggled
# around RunSolver); the whole run is net of process start, i.e. less the cost
# of `levelcli help`. Prints both medians, in instructions.
set -euo pipefail

positional=()
while [[ $# -gt 0 && $1 != -- ]]; do
    positional+=("$1")
    shift
done
[[ ${1:-} == -- ]] && shift
solveOptions=("$@")
tool=${positional[0]:-build/tools/levelcli/levelcli}
count=${positional[1]:-30}

command -v valgrind >/dev/null || { echo "measure_cost: valgrind is not installed" >&2; exit 2; }
[[ -x $tool ]] || { echo "measure_cost: no levelcli at $tool" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions collected by one callgrind run of the tool.
instructions() {
    local out=$work/cg.$$.$RANDOM
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$out.log" || true
    local collected
    collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out.log")
    rm -f "$out" "$out.log"
    [[ -n $collected ]] || { echo "measure_cost: callgrind counted nothing for: $*" >&2; exit 1; }
    echo "$collected"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

"$tool" generate --type 1 --bottles 13 --capacity 4 --colors 11 --seed 1 --count "$count" \
    >"$work/levels"
[[ $(wc -l <"$work/levels") -eq $count ]] || { echo "measure_cost: generator failed" >&2; exit 1; }

base=$(instructions "$tool" help)
: >"$work/whole"
: >"$work/solve"
while read -r level; do
    whole=$(instructions "$tool" solve "${solveOptions[@]}" "$level")
    solve=$(instructions --toggle-collect='*RunSolver*' "$tool" solve "${solveOptions[@]}" "$level")
    echo $((whole - base)) >>"$work/whole"
    echo "$solve" >>"$work/solve"
done <"$work/levels"

echo "levels $count  process start $base"
echo "median whole run $(median <"$work/whole")  median solve $(median <"$work/solve")"
