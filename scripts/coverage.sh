#!/usr/bin/env bash
# Line and branch coverage of core/ by its tests.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh coverage

cmake -S . -B build-coverage -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTSVETOLIN_COVERAGE=ON \
    -DTSVETOLIN_BENCH=OFF
cmake --build build-coverage -j 2 --target core_tests
find build-coverage -name '*.gcda' -delete
ctest --test-dir build-coverage -L core --output-on-failure
for metric in --branches ''; do
    gcovr --root . --filter 'core/' --exclude-throw-branches --exclude-unreachable-branches \
        $metric build-coverage
done
