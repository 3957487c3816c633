#!/usr/bin/env bash
# How much of core/ one bounded fuzz run reaches: builds the fuzzer with clang's source-based
# coverage, runs it for the given seconds (20 by default, as the test suite does) from the seed
# corpus, and prints line and branch coverage of every file of the core.
# Usage: scripts/fuzz_coverage.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

scripts/deps.sh test
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz-coverage -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTSVETOLIN_FUZZ=ON -DTSVETOLIN_BENCH=OFF -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" >/dev/null
cmake --build build-fuzz-coverage -j 2 --target fuzz_composer

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LLVM_PROFILE_FILE="$work/run.profraw" build-fuzz-coverage/fuzz/fuzz_composer \
    -max_total_time="$seconds" -max_len=256 "$work" fuzz/corpus 2>"$work/log" || {
    cat "$work/log" >&2
    exit 1
}
grep -E '^stat::number_of_executed_units|^Done' "$work/log" || true
llvm-profdata-14 merge -sparse "$work/run.profraw" -o "$work/run.profdata"
llvm-cov-14 report build-fuzz-coverage/fuzz/fuzz_composer -instr-profile="$work/run.profdata" \
    core/*.cpp
