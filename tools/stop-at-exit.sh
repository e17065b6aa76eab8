# Sourced by scripts that start background processes. Each process passed to `stop_at_exit`
# is stopped and each path passed to `remove_at_exit` removed when the script ends, also when
# it is interrupted or terminated. The processes stop one at a time, the latest first, each
# given five seconds (then killed) before the next is asked: an app closes its files while the
# display, the keyring and the bus it uses are still there. `stop_at_exit --wait N PID...`
# gives N seconds instead, to a process that stops processes of its own first.
STARTED=()
WAITS=()
REMOVED=()
stop_at_exit() {
  local wait=5
  if [ "${1:-}" = --wait ]; then wait=$2; shift 2; fi
  local pid
  for pid in "$@"; do STARTED+=("$pid"); WAITS+=("$wait"); done
}
remove_at_exit() { REMOVED+=("$@"); }
stop_one() { # pid, seconds
  local pid=$1 tries=$(($2 * 10))
  kill "$pid" 2>/dev/null || true
  while [ $tries -gt 0 ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
    tries=$((tries - 1))
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
stop_started() {
  # A second Ctrl-C must not cut the clean-up short; the files with secrets go first.
  trap '' INT TERM HUP
  [ ${#REMOVED[@]} -eq 0 ] || rm -rf "${REMOVED[@]}"
  local i
  for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
    stop_one "${STARTED[i]}" "${WAITS[i]}"
  done
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
