#!/usr/bin/env bash
# Fails when a source file includes a folder above its own floor, or when the
# domain folders depend on each other in a circle. The floors, bottom first:
#   core -> platform -> db -> ui -> domains -> app (and the build tools)
# A domain may use another domain, never in a loop.
set -uo pipefail
SRC="${1:-$(dirname "$0")/../../src}"
cd "$SRC" || { echo "no src folder: $SRC"; exit 2; }

declare -A PIANO=(
  [core]=1 [platform]=2 [db]=3 [ui]=4
  [tables]=5 [rates]=5 [cases]=5 [calc]=5 [reports]=5 [backup]=5
  [app]=6 [tools]=6
)
DOMINI=" tables rates cases calc reports backup "

errori=0
archi=$(mktemp)
trap 'rm -f "$archi"' EXIT

while IFS= read -r -d '' file; do
  rel="${file#./}"
  cartella="${rel%%/*}"
  piano="${PIANO[$cartella]:-}"
  if [ -z "$piano" ]; then
    echo "$rel: folder '$cartella' has no floor"
    errori=$((errori + 1))
    continue
  fi
  while IFS= read -r incluso; do
    destinazione="${incluso%%/*}"
    [ "$destinazione" = "$incluso" ] && continue   # same-folder include without a path
    pianoDest="${PIANO[$destinazione]:-}"
    [ -z "$pianoDest" ] && continue                # not one of ours (generated headers)
    if [ "$pianoDest" -gt "$piano" ]; then
      echo "$rel includes $incluso: $destinazione is above $cartella"
      errori=$((errori + 1))
    fi
    if [ "$cartella" != "$destinazione" ] && [[ "$DOMINI" == *" $cartella "* ]] && [[ "$DOMINI" == *" $destinazione "* ]]; then
      echo "$destinazione $cartella" >> "$archi"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ -s "$archi" ]; then
  if ! sort -u "$archi" | tsort >/dev/null 2>"$archi.err"; then
    echo "domain folders include each other:"
    sort -u "$archi" | awk '{print "  " $2 " uses " $1}'
    errori=$((errori + 1))
  fi
  rm -f "$archi.err"
fi

if [ "$errori" -gt 0 ]; then
  echo "$errori layering fault(s)"
  exit 1
fi
echo "layers respected"
