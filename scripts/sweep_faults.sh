#!/usr/bin/env bash
# Puts back, one at a time, faults the sweep is there to find, and checks that the sweep fails
# on each with a finding that names it: a fault it would pass means a check of the sweep is
# gone or too loose. Each fault is one line of an engine changed (a sed expression), built into
# its own build folder (build-faults), swept on a few sections of a seed that reach it, and put
# back at once, whatever happens. The arguments of the sweep are checked first (a bad one ends
# 2). Minutes a fault on a busy machine; not part of ctest.
#
#   bash scripts/sweep_faults.sh [NAME...]     (every fault unless named; SWEEP_JOBS, default 2)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QVT_FAULTS_BUILD_DIR:-$root/build-faults}
jobs=${SWEEP_JOBS:-2}
out=${QVT_FAULTS_OUT:-/tmp/sweep_faults}
export QT_QPA_PLATFORM=offscreen

# name | file | sed expression | checks (QVT_SWEEP_CHECKS) | seed | first section | count |
# a text the findings must hold
faults=(
  # q0 = Σγ・h summed from products rounded one by one, off the sum of its printed terms.
  "overburden-sum|engines/meritan/bearing.cpp|s/overburden += thickness \* gamma;/overburden += rnd(thickness * gamma);/|pages|3|6|3|SIJ.PDT"
  # Two levels compared raw, not as they print, wherever one stands above the other: a level
  # made by arithmetic (the seabed less 10 m) falls on either side of a layer's boundary typed
  # on it by its last bits, so the section and its moved twin differ.
  "raw-level|common/unit_rounding.h|s/return to_millimetre(a) > to_millimetre(b); }/return a > b; }/|moved twin|17|45|1|moved"
  # A clay layer that begins on the body's top left off its face: a jump at that level alone.
  "jump-at-level|engines/zenobar/side_adhesion.cpp|s/if (!is_clay(layer)) continue;/if (!is_clay(layer) or round3(layer.top_level) == zu) continue;/|nudges|17|57|1|jumps"
  # A level read with its half away from zero: a section moved by a half millimetre across the
  # datum is torn (its width or height one millimetre off).
  "half-away-from-zero|common/unit_rounding.cpp|s/^double millimetre_as_read(double value) {$/double millimetre_as_read(double value) { return to_millimetre(value);/|moved twin|3|23|2|moved by a half millimetre"
  # A level read with every decimal the file gives, not to the millimetre.
  "level-not-read-to-mm|common/unit_rounding.cpp|s/^double millimetre_as_read(double value) {$/double millimetre_as_read(double value) { return value;/|moved twin|3|23|2|moved by a half millimetre"
  # PRANDEL /PDF ends 0 and writes no report where it was asked to.
  "missing-report|viewer/main.cpp|s/outline.title, file, \&error))/outline.title, file + \".part\", \&error))/|pages|3|24|1|left no report.pdf"
  # The front end refuses a run without a word (the engines' own refusals are behind its
  # checks: a section the front end writes reaches none of them).
  "refusal-without-message|frontend/model/snapshots.cpp|s/^      warn(messages, problem);/      warn(messages, std::string());/|pages|17|2|1|without a message"
)

[[ -f $build/build.ninja ]] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQVT_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs" --target qvt_sweep >/dev/null || { echo "build failed"; exit 2; }
sweep=$build/devtools/qvt_sweep
mkdir -p "$out"
failed=0

# A bad argument ends 2 with a message and sweeps nothing.
for args in "abc 7" "3 -1" "3 7 0" "3 7 2 $out/args -1" "0 7" "" "checks=nothing 1 7"; do
  # shellcheck disable=SC2086
  case $args in
    checks=*) read -ra a <<<"${args#checks=}"; QVT_SWEEP_CHECKS=${a[0]} "$sweep" "${a[@]:1}" >/dev/null 2>"$out/args.err" ;;
    *) "$sweep" $args >/dev/null 2>"$out/args.err" ;;
  esac
  rc=$?
  if [[ $rc -ne 2 || ! -s $out/args.err ]]; then
    echo "FAULT NOT FOUND bad-argument [$args]: exit $rc"; failed=1
  else
    echo "found bad-argument [$args]: $(head -1 "$out/args.err")"
  fi
done

patched=""
put_back() { [[ -n $patched ]] && git -C "$root" checkout -- "$patched"; patched=""; }
trap put_back EXIT INT TERM

for entry in "${faults[@]}"; do
  IFS='|' read -r name file expr checks seed first count holds <<<"$entry"
  if [[ $# -gt 0 ]] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  if ! git -C "$root" diff --quiet -- "$file"; then echo "$file has changes of its own: not touched"; failed=1; continue; fi
  patched=$file
  sed -i "$expr" "$root/$file"
  if git -C "$root" diff --quiet -- "$file"; then echo "FAULT NOT PUT BACK $name: the line is not in $file"; failed=1; put_back; continue; fi
  if ! cmake --build "$build" -j "$jobs" --target qvt_sweep >"$out/$name.build" 2>&1; then
    echo "FAULT NOT BUILT $name (see $out/$name.build)"; failed=1; put_back; continue
  fi
  put_back
  QVT_SWEEP_CHECKS=$checks "$sweep" "$count" "$seed" "$jobs" "$out/$name" "$first" >"$out/$name.txt" 2>&1
  rc=$?
  finding=$(cat "$out/$name"/*/failures.txt 2>/dev/null | grep -F -m1 -- "$holds")
  if [[ $rc -eq 1 && -n $finding ]]; then
    echo "found $name (seed $seed, sections $first+$count): $finding"
  else
    echo "FAULT NOT FOUND $name (seed $seed, sections $first+$count): exit $rc (see $out/$name)"; failed=1
  fi
done
# The build folder is built again as the sources stand.
cmake --build "$build" -j "$jobs" --target qvt_sweep >/dev/null
exit $failed
