#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked, empty gnome-keyring, so
# that secrets go to a real Secret Service without touching the user's own keyring.
set -euo pipefail
if [ -z "${FC_IN_KEYRING_SESSION:-}" ]; then
  export FC_IN_KEYRING_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
export XDG_DATA_HOME XDG_RUNTIME_DIR
XDG_DATA_HOME=$(mktemp -d)
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
# The keyring's own password only protects this throw-away folder.
eval "$(printf 'session' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL
"$@"
