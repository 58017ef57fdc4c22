#!/usr/bin/env bash
# Times a 300-page PDF's first page in the PDF viewer beside pdf.js alone (see pdf_first_page.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
exec node --experimental-websocket bench/pdf_first_page.mjs "$@"
