# Sourced by scripts that start background processes. Each process passed to `stop_at_exit`
# is stopped (the latest first) and each path passed to `remove_at_exit` removed when the
# script ends, also when it is interrupted or terminated.
STARTED=()
REMOVED=()
stop_at_exit() { STARTED+=("$@"); }
remove_at_exit() { REMOVED+=("$@"); }
stop_started() {
  local i
  for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
    kill "${STARTED[i]}" 2>/dev/null || true
    wait "${STARTED[i]}" 2>/dev/null || true
  done
  [ ${#REMOVED[@]} -eq 0 ] || rm -rf "${REMOVED[@]}"
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
