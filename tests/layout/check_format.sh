#!/usr/bin/env bash
# Every C++ file is formatted as the project's .clang-format says.
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format not found"; exit 77; }
git ls-files -- '*.cpp' '*.h' '*.inc' | xargs clang-format --dry-run --Werror
echo "ok: $(git ls-files -- '*.cpp' '*.h' '*.inc' | wc -l) files formatted"
