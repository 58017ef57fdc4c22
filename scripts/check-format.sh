#!/usr/bin/env bash
# Fails when a C++ or page source is not formatted as the repo's settings say (.clang-format,
# .prettierrc.json). Run `scripts/check-format.sh --fix` to rewrite the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
[[ "${1:-}" == --fix ]] && fix=1

mapfile -d '' cxx < <(find src config tests tools bench \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.c' \) -print0)
if ((fix)); then clang-format -i "${cxx[@]}"; else clang-format --dry-run --Werror "${cxx[@]}"; fi

# The end-to-end suites, benchmarks' and tools' scripts share the page's settings.
js_outside=(../tests/e2e ../bench ../tools/fixtures)
cd web
if ((fix)); then npx prettier --write --log-level warn --ignore-path .prettierignore --ignore-path ../.gitignore . "${js_outside[@]}"; else npx prettier --check --log-level warn --ignore-path .prettierignore --ignore-path ../.gitignore . "${js_outside[@]}"; fi
