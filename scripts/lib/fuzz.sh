# The fuzz targets (fuzz/), for ./scripts/test --fuzz: clang's libFuzzer build in build-fuzz/,
# apart from the normal build, then every target for a while from its seeds, as many at a time as
# there are cores. Sourced after common.sh, never run on its own.
# Rule: any finding fails (a crash, a sanitizer report, a leak, an input slower than the timeout,
# running out of memory), and the input that found it is named so it can be replayed.

NIGHTWALL_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
NIGHTWALL_FUZZ_DIR=build-fuzz
NIGHTWALL_FUZZ_TARGETS=(saved_run prefs_values service_config locale_table rich_text sound_recipes content driver_script)
# One input slower than this is a finding (the slowest, a script that boots the game, takes ~1 s).
NIGHTWALL_FUZZ_TIMEOUT=25

build_fuzz() {
  NIGHTWALL_PACKAGES+=("${NIGHTWALL_FUZZ_PACKAGES[@]}")
  ensure_packages
  mkdir -p "$NIGHTWALL_FUZZ_DIR"
  echo "Building $NIGHTWALL_FUZZ_DIR (output in $NIGHTWALL_FUZZ_DIR/build.log) ..."
  if ! { cmake -S fuzz -B "$NIGHTWALL_FUZZ_DIR" -DCMAKE_CXX_COMPILER=clang++ >/dev/null &&
         cmake --build "$NIGHTWALL_FUZZ_DIR" -j"$(nproc)"; } >"$NIGHTWALL_FUZZ_DIR/build.log" 2>&1; then
    echo "The fuzz build failed; the last lines of $NIGHTWALL_FUZZ_DIR/build.log:"
    tail -n 60 "$NIGHTWALL_FUZZ_DIR/build.log"
    return 1
  fi
}

# fuzz_one NAME SECONDS: the target from its seeds (fuzz/corpus/NAME, read only) and what earlier
# runs found (build-fuzz/corpus/NAME, kept), its log in build-fuzz/findings/NAME.log.
fuzz_one() {
  local name=$1 seconds=$2 dir=$NIGHTWALL_FUZZ_DIR
  local dict=()
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  mkdir -p "$dir/corpus/$name" "$dir/findings"
  rm -f "$dir/findings/$name-"*
  "$dir/fuzz_$name" "${dict[@]}" -max_total_time="$seconds" -timeout="$NIGHTWALL_FUZZ_TIMEOUT" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/findings/$name-" \
    "$dir/corpus/$name" "fuzz/corpus/$name" >"$dir/findings/$name.log" 2>&1
}

# Prints one line per target (runs, coverage) and, for a finding, the report and the saved input.
report_fuzz() {
  local name=$1 status=$2 dir=$NIGHTWALL_FUZZ_DIR log=$NIGHTWALL_FUZZ_DIR/findings/$1.log
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $name: ok, ${runs:-?} runs, ${cov:-cov: ?}"
    return 0
  fi
  echo "fuzz $name: FINDING (status $status), ${runs:-?} runs; the report (all of it in $log):"
  grep -E -A 30 '^==[0-9]+==|runtime error|ALARM|out-of-memory|deadly signal' "$log" | head -n 40
  local saved
  for saved in "$dir/findings/$name-"*; do
    [ -e "$saved" ] && echo "  the input is saved in $saved (replay: $dir/fuzz_$name $saved)"
  done
  return 1
}

# run_fuzz SECONDS: every target for SECONDS each, nproc of them at once.
run_fuzz() {
  local seconds=$1 jobs
  jobs=$(nproc)
  echo "Fuzzing ${#NIGHTWALL_FUZZ_TARGETS[@]} targets for $seconds s each, $jobs at a time ..."
  local pids=() name
  for name in "${NIGHTWALL_FUZZ_TARGETS[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    fuzz_one "$name" "$seconds" &
    pids+=("$!")
  done
  local failed=0 i=0 status
  for name in "${NIGHTWALL_FUZZ_TARGETS[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    report_fuzz "$name" "$status" || failed=1
    i=$((i + 1))
  done
  return "$failed"
}
