#!/usr/bin/env bash
# One entry point for setting up, building, testing and benchmarking.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
JOBS=${JOBS:-$(nproc)}
# Object files are shared between checkouts: paths below the checkout are hashed as relative
# ones, and the build folder's own path is left out.
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
# Objects built with precompiled headers are cached too.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects qml6-module-qttest
  libqt6svg6 fonts-dejavu-core tigervnc-standalone-server tigervnc-tools xauth
  qcoro-qt6-dev libsimdjson-dev qtkeychain-qt6-dev libsqlite3-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev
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

# The QML compiler writes its locals in an order that follows hash seeds and addresses: with a
# fixed seed and no address randomisation its output, and so every cached object, is the same
# in every build and clone.
compile() { # dir, extra build args...
  local dir=$1; shift
  local fixed=()
  setarch "$(uname -m)" -R true 2>/dev/null && fixed=(setarch "$(uname -m)" -R)
  QT_HASH_SEED=0 "${fixed[@]}" cmake --build "$dir" -j "$JOBS" "$@"
}

build() {
  configure build/debug -DCMAKE_BUILD_TYPE=Debug
  compile build/debug
}

run_tests() {
  # Tests build with AddressSanitizer and UndefinedBehaviorSanitizer.
  configure build/test -DCMAKE_BUILD_TYPE=Debug -DFC_SANITIZE=ON -DFC_BUILD_BENCH=ON
  compile build/test
  export QT_QPA_PLATFORM=offscreen TZ=Europe/Berlin LANG=C.UTF-8 LC_ALL=C.UTF-8
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
  ctest --test-dir build/test --output-on-failure -j "$JOBS" "$@"
}

build_app() {
  configure build/app -DCMAKE_BUILD_TYPE=Debug -DFC_BUILD_TESTS=OFF
  compile build/app --target tarvix tarvix-tour sample-server
}

# What `run` keeps between runs: settings, database, keyring and the sample server's state.
STATE=$ROOT/.run-state

# Everything `run` starts is stopped, and its temporary folder removed, however it ends.
begin_run() {
  source tools/stop-at-exit.sh
  RUN_TMP=$(mktemp -d)
  remove_at_exit "$RUN_TMP"
}

# Starts the sample server with demo data on a loopback port; sets SERVER_URL.
start_server() {
  local log=$RUN_TMP/server.log # holds the demo passwords: removed with RUN_TMP
  # Port 0: the system picks a free loopback port, which the server prints.
  build/app/tools/sample-server/sample-server --host 127.0.0.1 --port 0 --scale demo "$@" >"$log" 2>&1 &
  stop_at_exit $!
  for _ in $(seq 1 100); do grep -q 'listening' "$log" && break; sleep 0.1; done
  cat "$log"
  SERVER_URL=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$log" | head -n 1)
  [ -n "$SERVER_URL" ] || { echo "The sample server did not start." >&2; exit 1; }
}

# A virtual X display of the phone's size, served over VNC on loopback only, with X access by
# cookie and a VNC password made for this run.
start_vnc_display() {
  local port=${VNC_PORT:-5900} number=10 password
  while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
  password=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  password=${password:0:8} # VNC uses the first eight characters only
  printf '%s\n' "$password" | vncpasswd -f >"$RUN_TMP/vnc-password"
  export XAUTHORITY=$RUN_TMP/Xauthority
  touch "$XAUTHORITY"
  echo "add :$number . $(mcookie)" | xauth -q source -
  # A session of its own: Ctrl-C in the terminal reaches the app, and the display stays until
  # the app has ended.
  setsid Xvnc ":$number" -auth "$XAUTHORITY" -nolisten tcp -geometry 390x844 -depth 24 -rfbport "$port" \
    -localhost -interface 127.0.0.1 -UseIPv6=0 -SecurityTypes VncAuth -rfbauth "$RUN_TMP/vnc-password" \
    >"$RUN_TMP/vnc.log" 2>&1 &
  local vnc=$!
  stop_at_exit $vnc
  local ready=""
  for _ in $(seq 1 100); do
    grep -q 'Listening for VNC connections' "$RUN_TMP/vnc.log" && [ -S "/tmp/.X11-unix/X$number" ] && { ready=1; break; }
    kill -0 $vnc 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$ready" ]; then
    cat "$RUN_TMP/vnc.log" >&2
    echo "The VNC server did not start (is port $port free? Set VNC_PORT to use another)." >&2
    exit 1
  fi
  export DISPLAY=:$number QT_QPA_PLATFORM=xcb
  echo "No display: the window is served over VNC on 127.0.0.1:$port, password $password"
}

# The app and the tour show the phone the window imitates, unless a display is set already.
phone_display() {
  export FC_DISPLAY_WIDTH=${FC_DISPLAY_WIDTH:-1170} FC_DISPLAY_HEIGHT=${FC_DISPLAY_HEIGHT:-2532} \
    FC_DISPLAY_DENSITY=${FC_DISPLAY_DENSITY:-3}
}

run_app() {
  local fresh=0
  for arg in "$@"; do
    case $arg in
      --fresh) fresh=1 ;;
      *) echo "usage: ./dev.sh run [--fresh]" >&2; exit 2 ;;
    esac
  done
  build_app
  phone_display
  [ $fresh -eq 0 ] || rm -rf "$STATE"
  mkdir -p -m 700 "$STATE"
  begin_run
  start_server --state "$STATE/sample-server.json"
  [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || start_vnc_display
  echo "State kept in $STATE (./dev.sh run --fresh starts from the log-in page)."
  FC_SERVER_URL=$SERVER_URL XDG_CONFIG_HOME=$STATE/config XDG_CACHE_HOME=$STATE/cache \
    tools/with-keyring.sh --data "$STATE/data" build/app/app/desktop/tarvix &
  local app=$!
  # The app goes first, then its keyring and bus, all before the display and the server.
  stop_at_exit --wait 20 $app
  wait $app
}

run_tour() {
  local out=${1:?usage: ./dev.sh tour OUTDIR}
  build_app
  phone_display
  # Each pass starts its own sample server and gets a home of its own, so the tour never
  # touches this machine's settings or data.
  tools/with-keyring.sh build/app/tools/tour/tarvix-tour "$out"
}

run_bench() {
  configure build/release -DCMAKE_BUILD_TYPE=Release -DFC_BUILD_TESTS=OFF -DFC_BUILD_BENCH=ON
  compile build/release
  export QT_QPA_PLATFORM=offscreen
  # Every bench runs, even after one has failed; the command fails at the end, naming them.
  local failed=()
  for b in build/release/bench/*Bench; do
    bench/run-bench.sh "$b" || failed+=("$(basename "$b")")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "Benches that failed: ${failed[*]}" >&2
    exit 1
  fi
}

cmd=${1:-help}; shift || true
case "$cmd" in
  setup) setup ;;
  build) setup; build ;;
  test) setup; run_tests "$@" ;;
  bench) setup; run_bench ;;
  run) setup; run_app "$@" ;;
  tour) setup; run_tour "$@" ;;
  server) setup; build_app; exec build/app/tools/sample-server/sample-server "$@" ;;
  *) echo "usage: ./dev.sh setup|build|test|bench|run [--fresh]|tour OUTDIR|server [--port N --scale demo|large --seed N --state FILE --request-log FILE]"; exit 2 ;;
esac
