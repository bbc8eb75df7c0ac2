#!/usr/bin/env bash
# Benchmark of the engine chain of a calculation run (not a test: CI times nothing).
# For each shipped sample it writes the engines' input into a fresh work folder, runs the eight
# engines in the run's order there, several times, and prints the median wall time of each
# engine and of the whole chain beside the median of the same number of empty process starts
# (/bin/true), as a ratio. Like the front end, the chain stops at the first engine that is
# missing or ends with an exit code other than 0. Then the report viewer on the chain's print
# data: the whole report to PDF (PRANDEL /PDF; goal under 1 s) and the first page on screen after
# its start (PRANDEL /PDTOPEN on Qt's offscreen platform, ended by QVT_BENCH_FIRST_PAGE once the
# window is drawn; goal under 0.5 s), each beside the chain's time.
# Last, a long report: the wall sample with the pull-out pitch at the smallest accepted value
# (0.001 m; 2,000 steps over each case's 2 m segment, about 1,900 pages), and the same with each
# step row of its pull-out written six times over, as a 12 m segment has them (about 11,400
# pages): the PDF's time per page (goal: the same for both, a time that grows with the pages
# alone), its peak memory (/usr/bin/time; goal under 400 MB) and the first page on screen (goal
# under 0.5 s for any report).
#
#   bash scripts/bench.sh [RUNS]        (default 9; build first: cmake --build --preset default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QVT_BUILD_DIR:-$root/build}
bin=$build/bin
work_input=$build/devtools/qvt_work_input
runs=${1:-9}
engines=(SAVELIN PELUDRA ZENOBAR OSKAVEL VASKUDE TOLMIRE MERITAN JORPELA)

[[ -x $work_input ]] || { echo "build the tools first: cmake --build --preset default" >&2; exit 1; }

# Microseconds now, without starting a process.
now_us() { local t=${EPOCHREALTIME/./}; echo "${t#0}"; }
median() { sort -n | awk '{a[NR]=$1} END {if (NR == 0) print 0; else if (NR % 2) print a[(NR+1)/2]; else print int((a[NR/2]+a[NR/2+1])/2)}'; }
ms() { awk -v u="$1" 'BEGIN {printf "%8.2f", u / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%6.1fx", a / b; else printf "     -"}'; }

# The floor: one empty process start, and as many as the chain has engines.
declare -a one=() eight=()
for ((r = 0; r < runs; r++)); do
  t0=$(now_us); /bin/true; t1=$(now_us)
  for ((k = 0; k < ${#engines[@]}; k++)); do /bin/true; done; t2=$(now_us)
  one+=($((t1 - t0))); eight+=($((t2 - t1)))
done
floor_one=$(printf '%s\n' "${one[@]}" | median)
floor_all=$(printf '%s\n' "${eight[@]}" | median)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for msj in "$root"/data/samples/*.MSJ; do
  sample=$(basename "$msj" .MSJ)
  declare -A times=()
  chain=() stopped="" pdf_times=() page_times=()
  for ((r = 0; r < runs; r++)); do
    dir=$tmp/$sample.$r
    "$work_input" "$msj" "$dir" 2>/dev/null
    total=0
    for e in "${engines[@]}"; do
      if [[ ! -x $bin/$e ]]; then stopped="$e is missing"; break; fi
      t0=$(now_us)
      rc=0
      (cd "$dir" && "$bin/$e" </dev/null >/dev/null 2>>stderr.txt) || rc=$?
      t1=$(now_us)
      times[$e]+="$((t1 - t0)) "
      total=$((total + t1 - t0))
      if ((rc != 0)); then stopped="$e ended with $rc"; break; fi
    done
    chain+=($total)
    if [[ -z $stopped && -x $bin/PRANDEL ]]; then
      t0=$(now_us)
      (cd "$dir" && env -u DISPLAY "$bin/PRANDEL" /PDF report.pdf >/dev/null 2>&1) || true
      t1=$(now_us)
      (cd "$dir" && QT_QPA_PLATFORM=offscreen QVT_BENCH_FIRST_PAGE=1 "$bin/PRANDEL" /PDTOPEN >/dev/null 2>&1) || true
      t2=$(now_us)
      pdf_times+=($((t1 - t0))) page_times+=($((t2 - t1)))
    fi
    size=$(du -sk "$dir" | cut -f1)
    rm -rf "$dir"
  done
  echo "== $sample ($runs runs, work folder ${size} kB${stopped:+; chain stops: $stopped})"
  printf '%-10s %10s %8s\n' engine "median ms" "x start"
  for e in "${engines[@]}"; do
    [[ -n ${times[$e]:-} ]] || continue
    m=$(printf '%s\n' ${times[$e]} | median)
    printf '%-10s %10s %8s\n' "$e" "$(ms "$m")" "$(ratio "$m" "$floor_one")"
  done
  m=$(printf '%s\n' "${chain[@]}" | median)
  printf '%-10s %10s %8s  (floor: %d empty starts %s ms)\n' chain "$(ms "$m")" \
    "$(ratio "$m" "$floor_all")" "${#engines[@]}" "$(ms "$floor_all")"
  if ((${#pdf_times[@]})); then
    p=$(printf '%s\n' "${pdf_times[@]}" | median)
    f=$(printf '%s\n' "${page_times[@]}" | median)
    printf '%-10s %10s %8s  (goal 1000 ms; x chain)\n' "report PDF" "$(ms "$p")" "$(ratio "$p" "$m")"
    printf '%-10s %10s %8s  (goal 500 ms; x chain)\n' "1st page" "$(ms "$f")" "$(ratio "$f" "$m")"
  fi
  unset times
done

# The long report (see the top). Each step row of a pull-out file is written n times over.
lengthen() {
  awk -v n="$1" 'function out() { for (k = 0; k < (rep ? n : 1); k++) printf "%s", blk; blk = "" }
    /^\$/ { out(); rep = ($0 ~ /^\$0  JJ_NUK(0[47]|1[47])\.PFM/) } { blk = blk $0 "\n" } END { out() }' "$2"
}
long=$tmp/long
"$work_input" "$root/data/samples/sample_wall_caisson_clay.MSJ" "$long" 2>/dev/null
sed -i '12s/.*/0.001\r/' "$long/QVT_DAT.CST"
for e in "${engines[@]}"; do
  [[ -x $bin/$e ]] || { echo "== long report: $e is missing"; exit 0; }
  (cd "$long" && "$bin/$e" </dev/null >/dev/null 2>>stderr.txt) || { echo "== long report: $e ended with $?"; exit 0; }
done
[[ -x $bin/PRANDEL ]] || exit 0
echo "== long report: wall sample, pull-out pitch 0.001 m"
printf '%-10s %8s %10s %8s %10s %10s\n' "steps/case" pages "PDF ms" "ms/page" "peak MB" "1st page"
for times_over in 1 6; do
  if ((times_over > 1)); then
    for f in "$long"/DM[01]09NUK.PDT; do lengthen "$times_over" "$f" >"$f.new" && mv "$f.new" "$f"; done
  fi
  rm -f "$long/report.pdf"
  stats=$( (cd "$long" && env -u DISPLAY /usr/bin/time -f '%e %M' "$bin/PRANDEL" /PDF report.pdf 2>&1 >/dev/null) | tail -1 || true)
  seconds=${stats% *} peak_kb=${stats#* }
  pages=$(pdfinfo "$long/report.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  t0=$(now_us)
  (cd "$long" && QT_QPA_PLATFORM=offscreen QVT_BENCH_FIRST_PAGE=1 "$bin/PRANDEL" /PDTOPEN >/dev/null 2>&1) || true
  t1=$(now_us)
  awk -v s="$seconds" -v p="${pages:-0}" -v k="$peak_kb" -v f=$((t1 - t0)) -v x="$times_over" 'BEGIN {
    printf "%-10s %8d %10.0f %8.2f %10.1f %10.2f\n", 2000 * x, p, s * 1000, (p > 0 ? s * 1000 / p : 0), k / 1024, f / 1000 }'
done
