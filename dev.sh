#!/usr/bin/env bash
# One entry point for setting up, building, testing and benchmarking.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
JOBS=$(nproc)

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-shapes qml6-module-qt5compat-graphicaleffects qml6-module-qttest
  qt6-qpa-plugins xvfb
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
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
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
  *) echo "usage: ./dev.sh setup|build|test|bench"; exit 2 ;;
esac
