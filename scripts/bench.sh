#!/usr/bin/env bash
# Builds the shell and runs every benchmark; each prints its figures. None of
# them fails on time. The start-up and page-command benchmarks run the shell in
# the end-to-end sandbox and need root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja
cmake --build build

section() { printf '\n=== %s ===\n' "$1"; }

section "URL parser";              build/bin/url_bench
section "URL patterns";            build/bin/url_pattern_bench
section "device lock";             build/bin/signin_lock_bench
section "sign-in state mode";      cmake --build build --target bench-cli-state
section "start-up and memory";     cmake --build build --target bench-startup
section "page commands";           cmake --build build --target bench-ipc
section "shared sign-in";          cmake --build build --target bench-signin
section "page-command floods";     cmake --build build --target bench-flood
section "page script and speech";  cmake --build build --target bench-page-script
section "installer throughput";    cmake --build build --target bench-update
