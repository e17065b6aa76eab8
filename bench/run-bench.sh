#!/usr/bin/env bash
# Runs one bench program with its arguments, its output shown as it comes. Fails when the bench
# crashes, exits with an error or prints no ratio line; a ratio that misses its goal is not a
# failure here.
set -uo pipefail
name=$(basename "$1")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "$name: failed with exit status $status" >&2
  exit 1
fi
if ! grep -q ': ratio ' "$log"; then
  echo "$name: printed no ratio line" >&2
  exit 1
fi
