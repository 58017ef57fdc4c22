#!/usr/bin/env bash
# Fails when a native source includes against the layering: the framework knows nothing of the
# program (commands, watcher, assembly, configuration), and the commands and the watcher know
# nothing of GTK or the framework's GTK glue.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
# refuse FOLDER REGEX WHY: every include line under FOLDER that matches REGEX is an error.
refuse() {
  local folder=$1 pattern=$2 why=$3 hits
  hits=$(grep -rnE --include='*.cpp' --include='*.hpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" "$folder" || true)
  if [[ -n "$hits" ]]; then
    printf '%s\n' "$hits" | sed "s|\$|   <- $why|"
    status=1
  fi
}

refuse src/framework '"(commands|watcher|lib|main|config)/' "the framework includes no program header"
for folder in src/commands src/watcher; do
  refuse "$folder" '("framework/gtk/|<(gtk|gdk|gio|glib|webkit2)/)' "commands know nothing of GTK"
done
exit $status
