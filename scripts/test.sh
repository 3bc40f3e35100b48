#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every
# test: unit tests, tests against a real Secret Service and real HTTPS, the
# end-to-end tests of the shell under Xvfb, and a bounded run of each fuzzer.
# The tests start the services they use (Xvfb, D-Bus with gnome-keyring,
# HTTPS stubs) themselves.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh

jobs=$(nproc)

# Runs one build tree's tests, keeping CTest's output for the summary.
run_tests() {
  ctest --test-dir "$1" --output-on-failure -j "$jobs" | tee "$1/ctest-output.log"
}

cmake -S . -B build -G Ninja
cmake --build build
run_tests build

# Fuzzers: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
  -DMOVEK_BUILD_FUZZERS=ON -DMOVEK_BUILD_TESTS=OFF -DMOVEK_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz
run_tests build-fuzz

# One line for both runs.
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $(NF-4); total += $NF }
     END { printf "%d passed, %d failed\n", total - failed, failed }' \
  build/ctest-output.log build-fuzz/ctest-output.log
