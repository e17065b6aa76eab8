#!/usr/bin/env bash
# One entry point for setting up, building, testing and benchmarking.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
JOBS=$(nproc)
# Object files are shared between checkouts: paths below the checkout are hashed as relative
# ones, and the build folder's own path is left out.
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects qml6-module-qttest
  qt6-qpa-plugins xvfb libqt6svg6 fonts-dejavu-core
  qcoro-qt6-dev libsimdjson-dev qtkeychain-qt6-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-materialdesignicons-webfont gnome-keyring dbus dbus-x11
)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

configure() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

build() {
  configure build/debug -DCMAKE_BUILD_TYPE=Debug
  cmake --build build/debug -j "$JOBS"
}

run_tests() {
  # Tests build with AddressSanitizer and UndefinedBehaviorSanitizer.
  configure build/test -DCMAKE_BUILD_TYPE=Debug -DFC_SANITIZE=ON
  cmake --build build/test -j "$JOBS"
  export QT_QPA_PLATFORM=offscreen TZ=Europe/Berlin LANG=C.UTF-8 LC_ALL=C.UTF-8
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
  ctest --test-dir build/test --output-on-failure -j "$JOBS" "$@"
}

build_app() {
  configure build/app -DCMAKE_BUILD_TYPE=Debug -DFC_BUILD_TESTS=OFF
  cmake --build build/app -j "$JOBS" --target tarvix tarvix-tour sample-server
}

# Starts the sample server with demo data on a loopback port; sets SERVER_PID and SERVER_URL.
start_server() {
  local log
  log=$(mktemp)
  # Port 0: the system picks a free loopback port, which the server prints.
  build/app/tools/sample-server/sample-server --host 127.0.0.1 --port 0 --scale demo "$@" >"$log" 2>&1 &
  SERVER_PID=$!
  trap 'kill $SERVER_PID 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do grep -q 'listening' "$log" && break; sleep 0.1; done
  cat "$log"
  SERVER_URL=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$log" | head -n 1)
  [ -n "$SERVER_URL" ] || { echo "The sample server did not start." >&2; exit 1; }
}

run_app() {
  build_app
  start_server
  export FC_SERVER_URL=$SERVER_URL
  local args=()
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    local vnc_port=${VNC_PORT:-5900}
    echo "No display: serving the window over VNC on 127.0.0.1:$vnc_port (connect a VNC viewer to localhost:$vnc_port)."
    args=(-platform "vnc:size=390x844:addr=127.0.0.1:port=$vnc_port")
  fi
  tools/with-keyring.sh build/app/platform/desktop/tarvix "${args[@]}"
}

run_tour() {
  local out=${1:?usage: ./dev.sh tour OUTDIR}
  build_app
  # Each pass starts its own sample server and gets a home of its own, so the tour never
  # touches this machine's settings or data.
  tools/with-keyring.sh build/app/tools/tour/tarvix-tour "$out"
}

run_bench() {
  configure build/release -DCMAKE_BUILD_TYPE=Release -DFC_BUILD_TESTS=OFF -DFC_BUILD_BENCH=ON
  cmake --build build/release -j "$JOBS"
  export QT_QPA_PLATFORM=offscreen
  for b in build/release/bench/*Bench; do "$b"; done
}

cmd=${1:-help}; shift || true
case "$cmd" in
  setup) setup ;;
  build) setup; build ;;
  test) setup; run_tests "$@" ;;
  bench) setup; run_bench ;;
  run) setup; run_app ;;
  tour) setup; run_tour "$@" ;;
  server) setup; build_app; exec build/app/tools/sample-server/sample-server "$@" ;;
  *) echo "usage: ./dev.sh setup|build|test|bench|run|tour OUTDIR|server [--port N --scale demo|large --seed N]"; exit 2 ;;
esac
