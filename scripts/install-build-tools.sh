#!/usr/bin/env bash
# Installs what building and testing need and the machine lacks (g++, cmake, GoogleTest,
# ncurses' terminfo library, tmux) through the system's package manager, saying what it
# installs. `make run` and `make test` call it first; with everything there it does nothing.
set -euo pipefail

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v tmux >/dev/null || need+=(tmux)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -e /usr/include/term.h ] || need+=(libncurses-dev)
[ ${#need[@]} -eq 0 ] && exit 0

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
