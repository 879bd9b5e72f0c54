#!/bin/sh
# Checks that the Debian packages the build and the tests need are there;
# installs the missing ones when run as root, else says how and stops.
set -u
need="cmake ninja-build g++ clang libclang-rt-14-dev libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux faketime pkg-config libcairo2-dev fonts-dejavu-core poppler-utils"
missing=""
for p in $need; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q $missing && exit 0
  echo "apt-get failed" >&2
  exit 1
fi
echo "Missing packages:$missing" >&2
echo "Install them with:" >&2
echo "  sudo apt-get install -y$missing" >&2
exit 1
