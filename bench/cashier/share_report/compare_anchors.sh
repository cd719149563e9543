#!/usr/bin/env bash
# Builds clearing_share_report against the grouping of this tree and of each older tree given (a
# worktree of the repository at an older commit: git worktree add --detach DIR COMMIT), runs them
# one after another in one run, and prints their rows side by side: lines left (per cent), wrong
# days and the grouping's CPU ms a month, with each older engine's CPU time in times of ours, then
# each engine's accountant's loop (clearing_share_report.cpp).
#
#   bench/cashier/share_report/compare_anchors.sh [-n "40 20 5"] TREE...
#
# Only the grouping's sources of each tree are compiled (src/cashier/clearing_*.cpp, with
# equal_sum_parts.cpp where the tree has it and bank_pairing.cpp where the grouping pairs lines
# through it); the months and the judge are this tree's, so every engine meets the same months.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
months="40 20 5"
if [[ "${1:-}" == "-n" ]]; then months="$2"; shift 2; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
qt_flags=$(pkg-config --cflags Qt6Core)
qt_libs=$(pkg-config --libs Qt6Core)

# The report built against the grouping of tree $2, as $work/$1/report.
build() {
  local name="$1" tree="$2" sources=()
  mkdir -p "$work/$name"
  for f in "$tree"/src/cashier/clearing_*.cpp "$tree"/src/cashier/equal_sum_parts.cpp; do if [[ -f "$f" ]]; then sources+=("$f"); fi; done
  if grep -q "OneToOnePairs\|MatchedPairs" "$tree"/src/cashier/clearing_groups.cpp; then
    sources+=("$tree/src/cashier/bank_pairing.cpp")
    # The pairing compares texts only for the switches of 对账设置, which a manual match leaves off.
    printf '#include <QString>\nnamespace data { int CompareJetText(const QString&, const QString&) { __builtin_trap(); } }\n' >"$work/$name/no_texts.cpp"
    sources+=("$work/$name/no_texts.cpp")
  fi
  g++ -std=c++20 -O2 -DNDEBUG -fPIC -I"$root/tests" -I"$tree/src" $qt_flags "$root/bench/cashier/share_report/clearing_share_report.cpp" \
    "$root/tests/cashier/banked_month.cpp" "$root/tests/cashier/statement_days.cpp" "${sources[@]}" -o "$work/$name/report" $qt_libs -lsqlite3
}

names=(ours)
build ours "$root" &
for tree in "$@"; do
  name="$(basename "$tree")"
  names+=("$name")
  build "$name" "$tree" &
done
wait
for name in "${names[@]}"; do "$work/$name/report" $months >"$work/$name/rows"; done
python3 - "$work" "${names[@]}" <<'PY'
import sys
work, names = sys.argv[1], sys.argv[2:]
tables = {n: [l.rstrip("\n").split("\t") for l in open(f"{work}/{n}/rows")][1:] for n in names}
head = ["kind", "size"] + [f"{n} {c}" for n in names for c in ("left%", "wrong days", "cpu ms")] + [f"{n} cpu/ours" for n in names[1:]]
head += [f"{n} loop (median rounds, within 3, within 10, stuck)" for n in names]
print("\t".join(head))
for i, row in enumerate(tables[names[0]]):
    cells = row[:2]
    for n in names:
        r = tables[n][i]
        cells += [r[4], f"{r[5]} ({r[6]} months, {r[8]} by exchange; seed {r[7]})" if r[5] != "0" else "0", r[9]]
    ours = float(row[9])
    cells += [f"{float(tables[n][i][9]) / ours:.2f}" if ours > 0 else "-" for n in names[1:]]
    cells += [" / ".join(tables[n][i][11:15]) for n in names]
    print("\t".join(cells))
PY
