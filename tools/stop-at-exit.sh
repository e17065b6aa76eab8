# Sourced by scripts that start background processes. Each process passed to `stop_at_exit`
# is stopped (the latest first) and each path passed to `remove_at_exit` removed when the
# script ends, also when it is interrupted or terminated.
STARTED=()
REMOVED=()
stop_at_exit() { STARTED+=("$@"); }
remove_at_exit() { REMOVED+=("$@"); }
stop_started() {
  # A second Ctrl-C must not cut the clean-up short; the files with secrets go first.
  trap '' INT TERM HUP
  [ ${#REMOVED[@]} -eq 0 ] || rm -rf "${REMOVED[@]}"
  local i
  for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
    kill "${STARTED[i]}" 2>/dev/null || true
  done
  # Whatever has not ended after five seconds is killed.
  for _ in $(seq 1 50); do
    local alive=0
    for i in "${STARTED[@]}"; do kill -0 "$i" 2>/dev/null && alive=1; done
    [ $alive -eq 1 ] || break
    sleep 0.1
  done
  for i in "${STARTED[@]}"; do kill -KILL "$i" 2>/dev/null || true; done
  for i in "${STARTED[@]}"; do wait "$i" 2>/dev/null || true; done
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
