#!/usr/bin/env bash
# Installs what building and testing need and the machine lacks (g++, cmake, GoogleTest,
# ncurses' terminfo library, tmux, and man with groff for the manual-page checks) through the
# system's package manager, saying what it installs; then checks that CMake and the compiler
# are new enough and says which one is too old. `make run` and `make test` call it first;
# with everything there it does nothing.
set -euo pipefail

readonly min_cmake=3.20
readonly min_gcc=10  # the first g++ with the C++20 language and library parts we use

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v tmux >/dev/null || need+=(tmux)
command -v man >/dev/null || need+=(man-db)
command -v groff >/dev/null || need+=(groff-base)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -e /usr/include/term.h ] || need+=(libncurses-dev)

if [ ${#need[@]} -gt 0 ]; then
  echo "Installing the build tools this machine lacks: ${need[*]}"
  if ! command -v apt-get >/dev/null; then
    echo "No apt-get here: install ${need[*]} with this system's package manager, then run again." >&2
    exit 1
  fi
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Installing needs root: run as root or install ${need[*]} first." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${need[@]}"
fi

# Is version $1 at least $2 (dotted numbers)?
at_least() {
  [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -n 1)" = "$2" ]
}

too_old=0
cmake_version=$(cmake --version | sed -n '1s/[^0-9]*\([0-9][0-9.]*\).*/\1/p')
if ! at_least "$cmake_version" "$min_cmake"; then
  echo "CMake $cmake_version is too old: BRIXEL needs CMake $min_cmake or newer." >&2
  too_old=1
fi
gcc_version=$(g++ -dumpfullversion -dumpversion)
if ! at_least "$gcc_version" "$min_gcc"; then
  echo "g++ $gcc_version is too old: BRIXEL needs a compiler with C++20 (g++ $min_gcc or newer)." >&2
  too_old=1
fi
exit $too_old
