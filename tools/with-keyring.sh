#!/usr/bin/env bash
# Usage: with-keyring.sh [--data DIR] COMMAND [ARGS...]
#
# Runs a command inside a private D-Bus session with an unlocked gnome-keyring, so that secrets
# go to a real Secret Service without touching the user's own keyring. With --data the keyring
# lives in DIR (the command's XDG_DATA_HOME as well) and is kept for the next run; without, in
# a temporary folder. When the command ends, or this script is interrupted or terminated, the
# command, the keyring and the bus are stopped and the temporary folder is removed.
set -euo pipefail
data=""
if [ "${1:-}" = --data ]; then
  data=$(mkdir -p "$2" && cd "$2" && pwd)
  shift 2
fi

source "$(dirname "$0")/stop-at-exit.sh"
runtime=$(mktemp -d) # the bus and keyring sockets, and the keyring when it is not kept
remove_at_exit "$runtime"

# A desktop's own runtime folder stays: its display socket may live there.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} XDG_DATA_HOME=${data:-$runtime/data}
export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus GNOME_KEYRING_CONTROL=$runtime/keyring
mkdir -p "$XDG_DATA_HOME"

dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" 2>/dev/null &
stop_at_exit $!
for _ in $(seq 1 100); do [ -S "$runtime/bus" ] && break; sleep 0.05; done

# The keyring's own password is fixed: the keyring holds only the demo users' passwords, in
# the checkout's state folder or a temporary one.
printf 'session' | gnome-keyring-daemon --foreground --unlock --components=secrets \
  --control-directory="$GNOME_KEYRING_CONTROL" >/dev/null 2>&1 &
stop_at_exit $!
for _ in $(seq 1 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' && break
  sleep 0.05
done

"$@" &
stop_at_exit $!
wait $!
