#!/usr/bin/env bash
# Installs what the shell needs, builds it and starts it. Arguments are passed
# to the shell (an optional start address).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja
cmake --build build --target movek-kavels
exec build/bin/movek-kavels "$@"
