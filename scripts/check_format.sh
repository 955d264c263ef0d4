#!/usr/bin/env bash
# Fails when a C++ file of the repository is not in the project's format
# (.clang-format at the root). Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
[ ${#files[@]} -gt 0 ] || exit 0
if ! clang-format --dry-run -Werror "${files[@]}" >/dev/null 2>&1; then
  echo "not formatted (run clang-format -i on them):"
  clang-format --dry-run "${files[@]}" 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u
  exit 1
fi
echo "every C++ file is formatted"
