#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first an optimised GCC build, then a
# clang build with AddressSanitizer and UndefinedBehaviorSanitizer that also runs the fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j 2
ctest --test-dir build --output-on-failure -j 2

CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTSVETOLIN_SANITIZE=ON -DTSVETOLIN_FUZZ=ON -DTSVETOLIN_BENCH=OFF
cmake --build build-asan -j 2
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    ctest --test-dir build-asan --output-on-failure -j 2 -LE 'e2e|package'
