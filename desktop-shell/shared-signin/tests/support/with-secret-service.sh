#!/usr/bin/env bash
# Runs a command against a private, real Secret Service:
#   with-secret-service.sh [--bus-only] <command> [args...]
# The command gets a throw-away HOME and XDG_RUNTIME_DIR, a private D-Bus
# session bus (dbus-run-session) and a gnome-keyring-daemon whose "login"
# collection exists, is unlocked and is the default collection. With
# --bus-only it gets the private bus and no keyring (D-Bus activation of the
# keyring is switched off too). Everything is removed afterwards; the
# command's exit status is returned.
# KEYRING_TEST_PASSWORD (the login collection's password) is exported to the
# command so that it can unlock the collection again after locking it.
set -euo pipefail

bus_only=""
if [[ "${1:-}" == "--bus-only" ]]; then
  bus_only=1
  shift
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 <command> [args...]" >&2
  exit 64
fi

if [[ -z "${WITH_SECRET_SERVICE_INSIDE:-}" ]]; then
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/secret-service.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  mkdir -m 700 "$scratch/home" "$scratch/runtime"
  unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
  status=0
  session_args=()
  if [[ -n "$bus_only" ]]; then
    # A bus configuration without service files, so nothing is activated.
    template=$(<"$(dirname "$0")/session-bus.conf.in")
    printf '%s\n' "${template//@BUS_FOLDER@/$scratch/runtime}" >"$scratch/bus.conf"
    session_args=(--config-file="$scratch/bus.conf")
  fi
  HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" WITH_SECRET_SERVICE_INSIDE=1 \
    WITH_SECRET_SERVICE_BUS_ONLY="$bus_only" \
    dbus-run-session "${session_args[@]}" -- "$0" "$@" || status=$?
  exit "$status"
fi

# Inside the private session bus.
if [[ -n "${WITH_SECRET_SERVICE_BUS_ONLY:-}" ]]; then
  exec "$@"
fi
export KEYRING_TEST_PASSWORD="keyring-test-password"
printf '%s' "$KEYRING_TEST_PASSWORD" |
  gnome-keyring-daemon --foreground --login >/dev/null 2>"$XDG_RUNTIME_DIR/keyring.log" &
keyring_pid=$!
stop_keyring() {
  kill "$keyring_pid" 2>/dev/null || true
  wait "$keyring_pid" 2>/dev/null || true
}
trap stop_keyring EXIT

for _ in $(seq 100); do
  [[ -S "$XDG_RUNTIME_DIR/keyring/control" ]] && break
  sleep 0.05
done
eval "$(gnome-keyring-daemon --start --components=secrets 2>>"$XDG_RUNTIME_DIR/keyring.log")"
export GNOME_KEYRING_CONTROL

name_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
    grep -q 'boolean true'
}
for _ in $(seq 100); do
  name_owned && break
  sleep 0.05
done
if ! name_owned; then
  echo "with-secret-service: gnome-keyring-daemon did not start" >&2
  cat "$XDG_RUNTIME_DIR/keyring.log" >&2
  exit 70
fi

status=0
"$@" || status=$?
exit "$status"
