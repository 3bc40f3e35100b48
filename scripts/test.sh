#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every
# test: unit tests, tests against a real Secret Service and real HTTPS, the
# end-to-end tests of the shell under Xvfb. Then the whole suite once more in
# the sanitizer tree (clang, AddressSanitizer with leak checks and
# UndefinedBehaviorSanitizer), which also holds the fuzzers and gives each a
# bounded run. The tests start the services they use (Xvfb, D-Bus with
# gnome-keyring, HTTPS stubs) themselves.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh

jobs=$(nproc)
started=$SECONDS
status=0
rm -f build/ctest-output.log build-san/ctest-output.log

# Runs one build tree's tests, keeping CTest's output for the summary; a
# failing run does not stop the next one.
run_tests() {
  local tree=$1
  shift
  ctest --test-dir "$tree" --output-on-failure -j "$jobs" "$@" | tee "$tree/ctest-output.log" || status=1
}

cmake -S . -B build -G Ninja
cmake --build build || status=1
[ "$status" -ne 0 ] || run_tests build
echo "normal build and tests: $((SECONDS - started)) s"

# The sanitizer tree: the same suite, and the fuzzers.
if (
  source scripts/sanitizer-env.sh
  CC=clang CXX=clang++ cmake -S . -B build-san -G Ninja \
    -DMOVEK_SANITIZE=ON -DMOVEK_BUILD_FUZZERS=ON -DMOVEK_BUILD_BENCHMARKS=OFF
  cmake --build build-san
); then
  (
    source scripts/sanitizer-env.sh
    run_tests build-san
    exit $status
  ) || status=1
else
  status=1
fi
echo "all runs: $((SECONDS - started)) s"

# One line for both runs; a tree whose build failed counts as one failure.
not_run=0
logs=()
for tree in build build-san; do
  if [ -f "$tree/ctest-output.log" ]; then logs+=("$tree/ctest-output.log"); else not_run=$((not_run + 1)); fi
done
awk -v not_run="$not_run" \
    '/tests passed, [0-9]+ tests failed out of/ { failed += $(NF-5); total += $NF }
     END { failed += not_run; total += not_run; printf "%d passed, %d failed\n", total - failed, failed }' \
  "${logs[@]}" /dev/null
exit $status
