#!/usr/bin/env bash
# Runs a command in the world the program is driven in: a virtual display with a window manager,
# the WebDriver server, automation allowed, and a fresh home folder. Everything started here runs
# in a session of its own; when the command ends, each session is ended as a whole by its id (the
# program and its web processes are grandchildren of the driver) and waited for before the folder
# goes, so a web process still writing its cache can't turn a passing run into a failed one.
#   usage: tests/e2e/with-display.sh COMMAND [ARGS...]
# The command sees DISPLAY, HOME, XDG_*, TMPDIR, TAVIN_AUTOMATION=1, TAVIN_DIALOG_ANSWERS (an empty
# answers file), TAVIN_WEBDRIVER (the driver's address) and TAVIN_E2E_TMP (a scratch folder removed
# afterwards).
set -euo pipefail

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tavin-e2e.XXXXXX")
logs=${TAVIN_E2E_LOGS:-}
pids=()

# Starts a command in the background in a new session, so its process group id is its pid.
spawn() {
  setsid "$@" &
  pids+=($!)
}

# Live members of a process group (zombies left for their parent don't count).
members() { ps -e -o pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/' | wc -l; }

end_group() {
  local group=$1
  kill -TERM -- "-$group" 2>/dev/null || return 0
  for _ in $(seq 100); do
    (($(members "$group") == 0)) && return 0
    sleep 0.1
  done
  kill -KILL -- "-$group" 2>/dev/null || true
  for _ in $(seq 50); do
    (($(members "$group") == 0)) && return 0
    sleep 0.1
  done
}

stop() {
  local status=$?
  trap - EXIT INT TERM
  # The command first, then the driver (with whatever it started), the window manager and the display.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do end_group "${pids[i]}"; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [[ -n "$logs" ]]; then mkdir -p "$logs" && cp "$tmp"/*.log "$logs"/ 2>/dev/null || true; fi
  rm -rf "$tmp"
  exit "$status"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A free display number, told by the server itself.
spawn Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1
for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
[[ -s "$tmp/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

spawn openbox --sm-disable >"$tmp/openbox.log" 2>&1

export HOME="$tmp/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$tmp/runtime" TMPDIR="$tmp/tmp"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
export TAVIN_AUTOMATION=1 NO_AT_BRIDGE=1 LC_ALL=C.UTF-8
# Tests write the answers of the native dialogs they expect here before starting the program.
export TAVIN_DIALOG_ANSWERS="$tmp/dialog-answers.jsonl"
: >"$TAVIN_DIALOG_ANSWERS"

port=$(node -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
spawn WebKitWebDriver --port="$port" >"$tmp/webdriver.log" 2>&1
ready=0
for _ in $(seq 100); do
  if node -e 'fetch(process.argv[1],{signal:AbortSignal.timeout(1000)}).then(r=>process.exit(r.ok?0:1),()=>process.exit(1))' \
    "http://127.0.0.1:$port/status"; then
    ready=1
    break
  fi
  sleep 0.1
done
((ready)) || { echo "WebKitWebDriver did not start" >&2; exit 1; }

export TAVIN_WEBDRIVER="http://127.0.0.1:$port" TAVIN_E2E_TMP="$tmp"
# In the background so that a signal to this script is handled at once; its status is the script's.
spawn "$@"
command_pid=${pids[-1]}
wait "$command_pid"
