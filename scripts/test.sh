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

cmake -S . -B build -G Ninja
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

# Fuzzers: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMOVEK_BUILD_FUZZERS=ON -DMOVEK_BUILD_TESTS=OFF -DMOVEK_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
