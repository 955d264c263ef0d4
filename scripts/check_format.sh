#!/usr/bin/env bash
# Fails when a C++ file of the repository is not in the project's format
# (.clang-format at the root; fix with clang-format -i FILE...), or when a line
# of the house's documents is longer than 200 characters.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp')
[ ${#files[@]} -gt 0 ] || exit 0
if ! clang-format --dry-run -Werror "${files[@]}" >/dev/null 2>&1; then
  echo "not formatted (run clang-format -i on them):"
  clang-format --dry-run "${files[@]}" 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u
  exit 1
fi
long=$(git ls-files 'assets/scenes/house.xml' 'assets/resources/Panels/*.xml' 'assets/resources/House/*.xml' |
  xargs awk 'length($0) > 200 { print FILENAME ":" FNR }')
if [ -n "$long" ]; then
  echo "lines over 200 characters in the house documents (one element or attribute per line):"
  echo "$long"
  exit 1
fi
echo "every C++ file is formatted; the house documents have no line over 200 characters"
