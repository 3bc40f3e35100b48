#!/usr/bin/env bash
# Runs a command against a private Xvfb display and stops the server after.
#   run_with_xvfb.sh [--expect-status N] [--expect-line TEXT]... <command> [args...]
# Exits with 0 when the command ends with the expected status (default 0)
# and each TEXT is exactly one whole line of its standard error.
set -uo pipefail

expect=0
lines=()
while [ $# -gt 0 ]; do
  case "$1" in
    --expect-status) expect=$2; shift 2 ;;
    --expect-line) lines+=("$2"); shift 2 ;;
    *) break ;;
  esac
done

fd_file=$(mktemp)
exec 3>"$fd_file"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
data_dir=""
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$fd_file" ${data_dir:+"$data_dir"}' EXIT

for _ in $(seq 1 100); do
  [ -s "$fd_file" ] && break
  sleep 0.05
done
display=$(head -n1 "$fd_file")
if [ -z "$display" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi

export DISPLAY=":$display"
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11
export NO_AT_BRIDGE=1
export GSETTINGS_BACKEND=memory
export WEBKIT_DISABLE_DMABUF_RENDERER="${WEBKIT_DISABLE_DMABUF_RENDERER-1}"
export WEBKIT_DISABLE_COMPOSITING_MODE="${WEBKIT_DISABLE_COMPOSITING_MODE-1}"
# Website data and caches of this run stay in a folder of its own.
data_dir=$(mktemp -d)
export XDG_DATA_HOME="$data_dir/data" XDG_CACHE_HOME="$data_dir/cache" XDG_CONFIG_HOME="$data_dir/config"
if [ ${#lines[@]} -eq 0 ]; then
  "$@"
  status=$?
else
  "$@" 2>"$data_dir/stderr"
  status=$?
  cat "$data_dir/stderr" >&2
fi
if [ "$status" -ne "$expect" ]; then
  echo "exit status $status, expected $expect" >&2
  exit 1
fi
for line in "${lines[@]}"; do
  count=$(grep -cxF -- "$line" "$data_dir/stderr")
  if [ "$count" -ne 1 ]; then
    echo "the line \"$line\" was written $count times, expected once" >&2
    exit 1
  fi
done
exit 0
