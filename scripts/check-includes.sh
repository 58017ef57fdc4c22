#!/usr/bin/env bash
# Fails when a native source includes against the layering. Every include is resolved to a file
# of the tree (beside the including file, then under src/, then under the top of the tree),
# whether written "../x.hpp", "src/x/y.hpp" or <x/y.hpp>, and the folder it lands in must be one
# its own folder may include from the table in scripts/include-folders.txt (the build gives each
# target the same folders, so the compiler refuses the rest too; a "../" name it cannot refuse).
# GTK and its kin are included only by the GTK glue. A folder missing from the table is refused
# until it is given its place.
set -euo pipefail
cd "$(dirname "$0")/.."

# Folder (a pattern; the first that matches is used) and the folders it may include from.
ALLOWED=()
while IFS= read -r line; do
  line=${line%%#*}
  [[ $line == *:* ]] || continue
  read -r folder <<<"${line%%:*}"
  read -r allowed <<<"${line#*:}"
  ALLOWED+=("$folder" "$allowed")
done <scripts/include-folders.txt
# Where GTK, WebKit and their libraries may be included.
GTK_FOLDERS="src/framework/gtk src/lib/app src/main tools/file_manager_standin bench/startup"
GTK_HEADER='^(gtk|gdk|gdk-pixbuf|gio|glib|glib-object|gobject|webkit2|webkit|JavaScriptCore|libsoup|cairo|pango)([/.]|$)'

# Both set REPLY, so that no line costs a process.
# The path with its "." and ".." parts taken out ("" when it climbs out of the tree).
normal() {
  local part out=()
  local IFS=/
  REPLY=""
  for part in $1; do
    case $part in
      "" | .) ;;
      ..) ((${#out[@]})) || return 0; unset 'out[-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  REPLY="${out[*]}"
}

# The patterns the folder may include from; empty when the folder has no place in the table.
allowed_for() {
  local i
  REPLY=""
  for ((i = 0; i < ${#ALLOWED[@]}; i += 2)); do
    # shellcheck disable=SC2053 # the table's entries are patterns
    if [[ $1 == ${ALLOWED[i]} ]]; then
      REPLY=${ALLOWED[i + 1]}
      return
    fi
  done
}

in_patterns() {
  local pattern
  for pattern in $2; do
    # shellcheck disable=SC2053
    [[ $1 == $pattern ]] && return 0
  done
  return 1
}

INCLUDE='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
status=0
refuse() {
  printf '%s   <- %s\n' "$1" "$2"
  status=1
}

while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  text=${rest#*:}
  [[ $text =~ $INCLUDE ]] || continue
  quote=${BASH_REMATCH[1]}
  name=${BASH_REMATCH[2]}
  from=${file%/*}
  # The compiler's order: beside the file for "…" only, then the include folders.
  candidates=()
  [[ $quote == '"' ]] && candidates+=("$from/$name")
  candidates+=("src/$name" "$name")
  target=""
  for candidate in "${candidates[@]}"; do
    normal "$candidate"
    if [[ -n $REPLY && -f $REPLY ]]; then
      target=$REPLY
      break
    fi
  done
  if [[ -z $target ]]; then
    if [[ $quote == '"' ]]; then
      refuse "$hit" "no file of the tree: name it from src/ or the top"
    elif [[ $name =~ $GTK_HEADER ]] && ! in_patterns "$from" "$GTK_FOLDERS"; then
      refuse "$hit" "only the GTK glue includes GTK, WebKit and their libraries"
    fi
    continue
  fi
  to=${target%/*}
  allowed_for "$from"
  allowed=$REPLY
  if [[ -z $allowed ]]; then
    refuse "$hit" "$from/ has no place in scripts/include-folders.txt"
  elif ! in_patterns "$to" "$allowed"; then
    refuse "$hit" "$from/ may not include from $to/ (it includes from: $allowed)"
  fi
done < <(grep -rnE --include='*.cpp' --include='*.hpp' --include='*.h' --include='*.c' \
  '^[[:space:]]*#[[:space:]]*include' src config tools tests/native tests/fuzz bench)
exit $status
