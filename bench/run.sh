#!/bin/sh
# Runs the benchmarks of a build made with the bench preset.
# Usage: bench/run.sh BUILD_DIR [benchmark options...]
set -e
build=${1:?usage: bench/run.sh BUILD_DIR [benchmark options...]}
shift
"$build/bin/engine_bench" "$@"
