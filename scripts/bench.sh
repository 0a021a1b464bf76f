#!/usr/bin/env bash
# Builds the release preset and runs every benchmark in bench/: each Google Benchmark program,
# the programs named below, then every bench/*.sh script. Prints each figure beside its baseline
# and their ratio, and the budgeted figures beside their budgets; a figure without a baseline in
# the table below is printed on its own. A benchmark that fails, crashes or hangs is named and the
# rest still run; the script then exits non-zero.
#   scripts/bench.sh            BENCH_REPETITIONS (default 3) runs per benchmark, medians shown;
#                               STARTUP_RUNS (default 15) starts of each program for start-up;
#                               BENCH_TIMEOUT (default 900) seconds one program may take;
#                               SOE_JUDGEMENT_FULL=1 every condition of soe_judgement_accuracy
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen
repetitions=${BENCH_REPETITIONS:-3}
limit=${BENCH_TIMEOUT:-900}

failed=()
cmake --preset release >/dev/null || exit 1
# The benchmark programs and what they depend on; the tests are not needed here. A program that
# does not build is named below when it is missing; the others still run.
cmake --build --preset release -j "${BENCH_JOBS:-3}" --target bench/all -- -k 0 || failed+=(build)

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# figure | program | benchmark | baseline benchmark | value compared (cpu_time or a counter).
# CPU time, not wall time: on a shared machine the wall clock also counts waiting for a core.
comparisons=(
  "codec: feed call round trip vs copying its bytes|codec_bench|BM_FeedCallRoundTrip|BM_FeedCallCopy|cpu_time"
  "codec: map call round trip vs copying the map|codec_bench|BM_MapCallRoundTrip|BM_MapCallCopy|cpu_time"
  "records: parse and read vs plain parse|records_bench|parseAndReadRecords|parseOnly|cpu_time"
  "records: write and dump vs by hand|records_bench|writeRecordsAndDump|buildByHandAndDump|cpu_time"
  "insert: insertAll vs plain statements|insert_all_bench|BM_InsertAllMarks|BM_PreparedStatementLoop|cpu_time"
  "words: lowest by phoneme vs plain|word_selection_bench|BM_StoreLowestByPhoneme|BM_PlainLowestByPhoneme|cpu_time"
  "words: phoneme balance vs plain|word_selection_bench|BM_StorePhonemeBalance|BM_PlainPhonemeBalance|cpu_time"
  "statistics: map on the worker vs directly|result_statistics_bench|BM_StatisticsOnWorker/process_time/manual_time|BM_StatisticsDirect/process_time|cpu_time"
  "speech: rtf quillon offline vs engine|speech_eval_bench|BM_QuillonOffline|BM_EngineDirect|rtf"
  "speech: rtf quillon online vs engine|speech_eval_bench|BM_QuillonOnline|BM_EngineDirect|rtf"
  "paper: decoding its four results vs scoring it whole|paper_scoring_bench|PaperScoringBench/DecodeFourResults|PaperScoringBench/WholePaper|cpu_time"
)
# figure | program | benchmark | value compared | budget in milliseconds.
budgets=(
  "login reply to exam home with its data|login_main_window_bench|BM_LoginReplyToExamHomeWithData/manual_time|real_time|300"
)

# Runs one benchmark program by name with its arguments; notes it when it fails or is missing.
run_program() {
  local program=$1
  shift
  echo "== $program"
  if [ ! -x "build-release/bench/$program" ]; then
    echo "$program: not built" >&2
    failed+=("$program")
    return
  fi
  timeout "$limit" build-release/bench/"$program" "$@"
  local status=$?
  if [ "$status" -eq 124 ]; then
    echo "$program: still running after $limit s, stopped" >&2
  elif [ "$status" -gt 128 ]; then
    echo "$program: crashed (signal $((status - 128)))" >&2
  elif [ "$status" -ne 0 ]; then
    echo "$program: failed (exit status $status)" >&2
  fi
  [ "$status" -eq 0 ] || failed+=("$program")
}

# Runs a Google Benchmark program by name into its JSON file; a file it left unfinished is
# dropped, so that the tables below read only whole ones.
run_google_benchmark() {
  local program=$1 output="$results/$1.json"
  run_program "$program" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_out_format=json \
    --benchmark_out="$output"
  if [ -e "$output" ] && ! jq empty "$output" 2>/dev/null; then
    echo "$program: its JSON output is unfinished" >&2
    rm -f "$output"
    [[ " ${failed[*]} " == *" $program "* ]] || failed+=("$program")
  fi
}

for source in bench/*_bench.cpp; do
  grep -q '<benchmark/benchmark.h>' "$source" && run_google_benchmark "$(basename "$source" .cpp)"
done

# The median of one benchmark's value; times in milliseconds whatever unit the program chose.
median() {
  jq -r --arg name "$2" --arg value "$3" '
    .benchmarks[] | select(.run_name == $name and .aggregate_name == "median")
    | if $value == "cpu_time" or $value == "real_time"
      then .[$value] * ({"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[.time_unit])
      else .[$value] end' "$results/$1.json" 2>/dev/null | head -n 1
}

echo
printf '%-52s %14s %14s %7s\n' figure value baseline ratio
compared=()
for row in "${comparisons[@]}"; do
  IFS='|' read -r figure program name baseline value <<<"$row"
  measured=$(median "$program" "$name" "$value")
  base=$(median "$program" "$baseline" "$value")
  unit=$([ "$value" = cpu_time ] && echo ms || echo "")
  if [ -z "$measured" ] || [ -z "$base" ]; then
    printf '%-52s %14s\n' "$figure" "not run"
  else
    awk -v f="$figure" -v m="$measured" -v b="$base" -v u="$unit" \
      'BEGIN { printf "%-52s %11.4g %-2s %11.4g %-2s %6.2fx\n", f, m, u, b, u, (b > 0 ? m / b : 0) }'
  fi
  compared+=("$program/$name" "$program/$baseline")
done

for row in "${budgets[@]}"; do
  IFS='|' read -r _ program name _ _ <<<"$row"
  compared+=("$program/$name")
done

# Benchmarks the tables do not name, so that a new one is seen at once.
for file in "$results"/*.json; do
  [ -e "$file" ] || continue
  program=$(basename "$file" .json)
  jq -r '.benchmarks[] | select(.aggregate_name == "median")
         | "\(.run_name)|\(.cpu_time)|\(.time_unit)"' "$file" |
    while IFS='|' read -r name time unit; do
      [[ " ${compared[*]} " == *" $program/$name "* ]] ||
        printf '%-52s %11.4g %-2s %14s\n' "$program: $name" "$time" "$unit" "no baseline"
    done
done

printf '\n== soe_tone_accuracy\n' && build-release/bench/soe_tone_accuracy || failed+=(soe_tone_accuracy)
printf '\n== soe_syllable_accuracy\n' && build-release/bench/soe_syllable_accuracy ||
  failed+=(soe_syllable_accuracy)
# A subset of its conditions, every effect family at one strength; SOE_JUDGEMENT_FULL=1 runs all.
printf '\n== soe_judgement_accuracy\n' &&
  build-release/bench/soe_judgement_accuracy ${SOE_JUDGEMENT_FULL:+--full} ||
  failed+=(soe_judgement_accuracy)

echo
# Its progress goes to stderr as it runs; its figures are shown again at the end.
run_program startup_bench --runs "${STARTUP_RUNS:-15}" >"$results/startup.txt"
cat "$results/startup.txt"

for script in bench/*.sh; do
  [ -e "$script" ] || continue
  echo
  echo "== $script"
  bash "$script" || failed+=("$script")
done

echo
echo "== start-up and login against their baselines and budgets"
grep -E 'first (mapped|painted) window|resident memory' "$results/startup.txt" || echo "start-up: not run"
for row in "${budgets[@]}"; do
  IFS='|' read -r figure program name value budget <<<"$row"
  measured=$(median "$program" "$name" "$value")
  if [ -z "$measured" ]; then
    printf '%-34s %8s\n' "$figure" "not run"
  else
    awk -v f="$figure" -v m="$measured" -v b="$budget" 'BEGIN {
      printf "%-34s %8.1f ms  budget %8.1f ms%s\n", f, m, b, (m > b ? "  OVER BUDGET" : "") }'
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
