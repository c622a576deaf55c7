# shellcheck shell=bash
# The stages of ./test, one function each. Sourced after tools/build-env.sh.
# Each stage prints its name and, at its end, its elapsed time; a stage adds
# its ctest counts to TRIVORA_PASSED / TRIVORA_FAILED (a build that fails
# counts as one failure), so that ./test ends on one "N passed, N failed".
#
#   unit  g++ build in build/ and the whole ctest suite (warnings are errors in CI)
#   asan  clang build in build-asan/ with AddressSanitizer (leaks included) and
#         UndefinedBehaviorSanitizer, the whole suite; any report fails its test
#   fuzz  the libFuzzer targets of build-asan/, each for TRIVORA_FUZZ_SECONDS
#         from its seed corpus in fuzz/<Name>/corpus
#   tsan  clang build in build-tsan/ with ThreadSanitizer of the suites whose
#         code runs on several threads (HTTP, ads, database, leaderboard)
#   web   the browser build (tools/web) played in headless Chromium

TRIVORA_ALL_STAGES=(unit asan fuzz tsan web)
# The suites (tests/<suite>) built and run under ThreadSanitizer.
TRIVORA_TSAN_SUITES=(engine services ads shell content signin)
TRIVORA_PASSED=0
TRIVORA_FAILED=0

# Any sanitizer report ends the program with a failure; leaks are reports.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=0:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$TRIVORA_ROOT/tools/tsan.supp"

trivora_stage_selected() {
  local wanted=",${TRIVORA_TEST_STAGES:-$(IFS=,; echo "${TRIVORA_ALL_STAGES[*]}")},"
  [[ "$wanted" == *",$1,"* ]]
}

# Refuses a stage name that does not exist, rather than running nothing.
trivora_check_stages() {
  local stage known k wanted=()
  IFS=, read -ra wanted <<< "${TRIVORA_TEST_STAGES:-}"
  for stage in "${wanted[@]}"; do
    known=0
    for k in "${TRIVORA_ALL_STAGES[@]}"; do [ "$k" = "$stage" ] && known=1; done
    if [ "$known" -eq 0 ]; then
      echo "TRIVORA_TEST_STAGES: no stage \"$stage\" (stages: ${TRIVORA_ALL_STAGES[*]})" >&2
      return 1
    fi
  done
}

# trivora_ctest DIR [ctest args...]: runs ctest in DIR and adds its counts.
trivora_ctest() {
  local dir="$1"; shift
  local log; log="$(mktemp)"
  local status=0
  (cd "$dir" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@") 2>&1 | tee "$log" || status=1
  local summary
  summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
  rm -f "$log"
  if [[ "$summary" =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    TRIVORA_FAILED=$((TRIVORA_FAILED + BASH_REMATCH[1]))
    TRIVORA_PASSED=$((TRIVORA_PASSED + BASH_REMATCH[2] - BASH_REMATCH[1]))
  elif [ "$status" -ne 0 ]; then
    TRIVORA_FAILED=$((TRIVORA_FAILED + 1))
  fi
  return "$status"
}

trivora_build_failed() {
  echo "== $1: the build failed" >&2
  TRIVORA_FAILED=$((TRIVORA_FAILED + 1))
  return 1
}

# -O1 with line tables only: the instrumented builds are for finding faults,
# and their reports need file and line, not variables.
TRIVORA_CLANG_ARGS=(-DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only"
  -DTRIVORA_BUILD_BENCHMARKS=OFF)

trivora_warnings_as_errors() { [ "${CI:-}" = "true" ] && echo ON || echo OFF; }

trivora_stage_unit() {
  local args=(-DTRIVORA_WARNINGS_AS_ERRORS="$(trivora_warnings_as_errors)")
  # CI's build is thrown away after the run: line tables (file and line in
  # every backtrace) instead of full debug information compile a quarter faster.
  [ "${CI:-}" = "true" ] && args+=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
  trivora_build_in "$TRIVORA_ROOT/build" RelWithDebInfo "${args[@]}" || { trivora_build_failed unit; return 1; }
  trivora_ctest "$TRIVORA_ROOT/build"
}

# One instrumented build serves the asan and the fuzz stages.
trivora_build_asan() {
  trivora_build_in "$TRIVORA_ROOT/build-asan" RelWithDebInfo "${TRIVORA_CLANG_ARGS[@]}" \
    -DTRIVORA_WARNINGS_AS_ERRORS="$(trivora_warnings_as_errors)" \
    -DTRIVORA_SANITIZE=address,undefined -DTRIVORA_BUILD_FUZZERS=ON \
    -DTRIVORA_FUZZ_SECONDS="${TRIVORA_FUZZ_SECONDS:-30}"
}

trivora_stage_asan() {
  trivora_build_asan || { trivora_build_failed asan; return 1; }
  # The asset checks run Python, node and sox, nothing instrumented: the unit
  # stage has run them.
  trivora_ctest "$TRIVORA_ROOT/build-asan" --label-exclude '^fuzz$' --exclude-regex '^assets\.'
}

trivora_stage_fuzz() {
  if ! trivora_stage_selected asan; then
    trivora_build_asan || { trivora_build_failed fuzz; return 1; }
  fi
  local status=0
  trivora_ctest "$TRIVORA_ROOT/build-asan" --label-regex '^fuzz$' || status=1
  # What each target did: libFuzzer's closing statistics, from ctest's log.
  local log="$TRIVORA_ROOT/build-asan/Testing/Temporary/LastTest.log"
  [ -f "$log" ] && awk '
    /^[0-9]+\/[0-9]+ Test: fuzz\./ { name = $3 }
    /stat::number_of_executed_units:/ { printf "  %-28s %12d executions\n", name, $2 }
  ' "$log"
  return "$status"
}

trivora_stage_tsan() {
  local targets=() suite labels
  for suite in "${TRIVORA_TSAN_SUITES[@]}"; do targets+=("${suite}_tests"); done
  labels="^($(IFS='|'; echo "${TRIVORA_TSAN_SUITES[*]}"))$"
  trivora_build_in "$TRIVORA_ROOT/build-tsan" RelWithDebInfo "${TRIVORA_CLANG_ARGS[@]}" -DTRIVORA_SANITIZE=thread \
    -DTRIVORA_WARNINGS_AS_ERRORS="$(trivora_warnings_as_errors)" \
    --targets "${targets[@]}" || { trivora_build_failed tsan; return 1; }
  # The CloudGame cases start the game itself, which this build leaves out:
  # the unit and asan stages run them.
  trivora_ctest "$TRIVORA_ROOT/build-tsan" --label-regex "$labels" --exclude-regex '^CloudGame\.'
}

trivora_stage_web() {
  local log; log="$(mktemp)"
  local status=0
  "$TRIVORA_ROOT/tools/web/test.sh" 2>&1 | tee "$log" || status=1
  local summary
  summary="$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1)"
  rm -f "$log"
  if [[ "$summary" =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
    TRIVORA_PASSED=$((TRIVORA_PASSED + BASH_REMATCH[1]))
    TRIVORA_FAILED=$((TRIVORA_FAILED + BASH_REMATCH[2]))
  elif [ "$status" -ne 0 ]; then
    TRIVORA_FAILED=$((TRIVORA_FAILED + 1))  # the build or the driver failed before any test
  fi
  return "$status"
}

# The processor seconds (user and system) that the commands this shell ran
# have used so far: with the wall time, it tells a busy machine from a slow stage.
trivora_cpu_seconds() {
  # Fields 16 and 17 of /proc/PID/stat: the waited-for children's user and
  # system time, in clock ticks (the name in field 2 holds no blank here).
  awk -v tick="$(getconf CLK_TCK)" '{ printf "%d", ($16 + $17) / tick }' "/proc/$$/stat"
}

# trivora_run_stages: every selected stage in order; false if any failed.
trivora_run_stages() {
  local stage status=0 start cpu total_start=$SECONDS total_cpu
  total_cpu="$(trivora_cpu_seconds)"
  for stage in "${TRIVORA_ALL_STAGES[@]}"; do
    trivora_stage_selected "$stage" || continue
    echo "== stage $stage"
    start=$SECONDS
    cpu="$(trivora_cpu_seconds)"
    "trivora_stage_$stage" || status=1
    echo "== stage $stage: $((SECONDS - start)) s, $(($(trivora_cpu_seconds) - cpu)) s of processor time"
  done
  echo "== all stages: $((SECONDS - total_start)) s, $(($(trivora_cpu_seconds) - total_cpu)) s of processor time"
  return "$status"
}
