#!/usr/bin/env bash
# Opens large JSON, CSV, log and API-description documents in the page's viewers and prints the
# times beside the bare parse of the same text in the same run. The viewers run under jsdom, so the
# times are those of the page's own work (parsing, layout, building the rows), not of the browser's
# painting. TAVIN_BENCH_SMALL=1 runs a tiny corpus once, only to show that it runs.
set -euo pipefail
cd "$(dirname "$0")/../web"
exec npx vitest run --config bench/vitest.bench.config.ts bench/viewers
