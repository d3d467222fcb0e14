#!/usr/bin/env bash
# make sanitize: the test suite and levels 1-3 headless under ASan and UBSan.
#   tools/sanitize.sh BUILD_DIR [JOBS]
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=${2:-8}
src=$(cd "$(dirname "$0")/.." && pwd)
# Leak checks stay on; the suppression file names only third-party libraries.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$src/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

start=$(date +%s)
ctest --preset sanitize -j "$jobs"

for level in 1 2 3; do
  data=$(mktemp -d)
  echo "== level $level, headless autoplay"
  code=0
  "$build/torvik-drive" --headless --autoplay --level "$level" --seconds 300 --data-dir "$data" >/dev/null || code=$?
  rm -rf "$data"
  if [ "$code" -ne 0 ]; then
    echo "== level $level ended with exit code $code" >&2
    exit 1
  fi
done
echo "sanitize: passed in $(( $(date +%s) - start )) s"
