#!/bin/sh
# Times quorvane-dartgen against quicktype (Dart output) on the same generated JSON samples, as
# whole processes, and prints the ratios.
#
#   bench/compare-quicktype/compare.sh [BUILD_DIR] [SIZES...]
#
# BUILD_DIR (default: build) must hold bin/quorvane-dartgen and bin/bench_generator. quicktype is
# installed from the npm registry into a temporary folder that is removed afterwards; it never
# becomes a dependency of the project. Each size is a realistic API sample of about that many
# bytes; the best of RUNS runs (default 3) counts.
set -eu

BUILD=${1:-build}
[ $# -gt 0 ] && shift
SIZES=${*:-10000 100000 1000000 10000000}
RUNS=${RUNS:-3}
DARTGEN="$BUILD/bin/quorvane-dartgen"
CORPUS="$BUILD/bin/bench_generator"
for tool in "$DARTGEN" "$CORPUS"; do
    [ -x "$tool" ] || { echo "missing $tool; build quorvane-dartgen and bench_generator" >&2; exit 2; }
done
command -v npm >/dev/null || { echo "npm is needed to fetch quicktype" >&2; exit 2; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/compare-quicktype.XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

echo "installing quicktype into $WORK ..." >&2
npm install --prefix "$WORK/npm" --no-save --no-audit --no-fund --loglevel=error quicktype >&2
QUICKTYPE="$WORK/npm/node_modules/.bin/quicktype"
echo "quicktype $("$QUICKTYPE" --version 2>/dev/null | tail -n 1)" >&2

# Best wall-clock time of RUNS runs of a command, in milliseconds, or "failed".
best_ms() {
    best=""
    i=0
    while [ "$i" -lt "$RUNS" ]; do
        start=$(date +%s%N)
        if ! "$@" >"$WORK/out" 2>"$WORK/err"; then
            echo failed
            return
        fi
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
        i=$((i + 1))
    done
    # microseconds to milliseconds with three decimals
    printf '%d.%03d\n' $((best / 1000)) $((best % 1000))
}

printf '%-12s %14s %14s %10s\n' "sample" "dartgen ms" "quicktype ms" "ratio"
for size in $SIZES; do
    sample="$WORK/sample-$size.json"
    "$CORPUS" --write-corpus realistic "$size" "$sample"
    ours=$(best_ms "$DARTGEN" --class Sample "$sample")
    theirs=$(best_ms "$QUICKTYPE" --lang dart --src-lang json --top-level Sample "$sample")
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN {
        if (a == "failed" || b == "failed" || a == 0) print "-"; else printf "%.1fx", b / a }')
    printf '%-12s %14s %14s %10s\n' "$size B" "$ours" "$theirs" "$ratio"
done
