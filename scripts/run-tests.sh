#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then the browser page (its
# own installs: emscripten, chromium, npm packages) and its tests; then builds the show and its
# tests again with AddressSanitizer and UndefinedBehaviorSanitizer (GL error checks on) and runs
# them on the assets the normal build made, with the checks that need real-time speed left to
# the normal build; then the tests that run threads under ThreadSanitizer (any report fails
# them). A build that fails ends the run; failing tests do not keep the next stages from
# running. Ends with the time each stage took and fails if any stage did.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
stage_times=()
failed=0
trap 'printf "%s\n" "${stage_times[@]}"' EXIT
# stage NAME COMMAND...: runs a stage and notes its time and outcome.
stage() {
  local name=$1 start=$SECONDS outcome=
  shift
  "$@" || { outcome=" FAILED"; failed=1; }
  stage_times+=("$(printf '%-22s %4d s%s' "$name" $((SECONDS - start)) "$outcome")")
  [ -z "$outcome" ]
}

stage "install" bash scripts/install-deps.sh || exit 1
stage "build" bash scripts/build.sh || exit 1
stage "tests" ctest --test-dir build --output-on-failure -j"$jobs"

stage "web: install, build" env JOBS="$jobs" bash scripts/build-web.sh || exit 1
stage "web: tests" bash scripts/test-web.sh

stage "sanitizers: build" bash -c "cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSHOW_SANITIZE=ON >/dev/null &&
  cmake --build build-asan -j$jobs" || exit 1
stage "sanitizers: tests" env ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

stage "threads: build" bash -c "cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHOW_SANITIZE_THREAD=ON >/dev/null &&
  cmake --build build-tsan -j$jobs --target thread_tests capture" || exit 1
stage "threads: tests" ctest --test-dir build-tsan --output-on-failure -j"$jobs"
exit "$failed"
