#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then builds and runs them all
# again under AddressSanitizer and UndefinedBehaviorSanitizer (with GL error checks on), then
# the tests that run threads under ThreadSanitizer (any report fails them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSHOW_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHOW_SANITIZE_THREAD=ON >/dev/null
cmake --build build-tsan -j"$(nproc)" --target thread_tests capture
ctest --test-dir build-tsan --output-on-failure -j"$(nproc)"
