#!/usr/bin/env bash
# Holds every C++ file of the repository to the house style of .clang-format.
#
#   scripts/check-format.sh        lists the files that differ and ends non-zero
#   scripts/check-format.sh --fix  rewrites them in place
#
# clang-format 14 (Debian 12's) is the reference: other versions break some lines
# differently.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || true)
if [ -z "$format" ]; then
  echo "check-format.sh: clang-format-14 is missing (Debian package clang-format-14)" >&2
  exit 2
fi
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 "$format" -i
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then unformatted+=("$file"); fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format.sh: ${#unformatted[@]} file(s) differ from .clang-format; run scripts/check-format.sh --fix:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "check-format.sh: all ${#files[@]} C++ files follow .clang-format"
