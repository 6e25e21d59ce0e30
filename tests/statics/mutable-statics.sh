#!/usr/bin/env bash
# Lists the writable variables with static storage in the given libraries (archives or
# objects) and fails on any that is neither declared const in src/ nor allowed in
# allowed.txt. A game's state belongs to its World (GameContext, ClassWide); a variable the
# compiler puts in .data or .bss outlives every World, so a new one must be explained here.
#   tests/statics/mutable-statics.sh SOURCE_DIR BUILD_DIR|LIBRARY...
# A folder stands for the game's and the engine's libraries in it (libnightsiege_*.a).
set -euo pipefail
src=$1/src
allowed=$(dirname "$0")/allowed.txt
shift
libraries=()
for arg in "$@"; do
  if [ -d "$arg" ]; then libraries+=("$arg"/libnightsiege_*.a); else libraries+=("$arg"); fi
done
[ -e "${libraries[0]:-}" ] || { echo "no library to read in: $*" >&2; exit 2; }
# Third-party headers keep their own statics (CLI11, Bullet, the standard library, the
# compiler's own records); they are the libraries', not the game's.
foreign='^(std::|__gnu_cxx::|CLI::|bt[A-Z]|toml::|nlohmann::|DW\.ref|typeinfo |vtable |guard variable |construction vtable |VTT |_+(asan|ubsan|odr_asan|sancov)|\.L)'
found=$(for lib in "${libraries[@]}"; do nm -C --format=sysv "$lib" 2>/dev/null; done |
  awk -F'|' '{ name = $1; sec = $7; gsub(/^ +| +$/, "", name); gsub(/ /, "", sec)
               if (sec ~ /^\.(t?bss|t?data|data\.rel\.local)(\.|$)/ && $4 !~ /FUNC/) print name }' |
  grep -Ev "$foreign" | sort -u)
bad=0
while IFS= read -r symbol; do
  [ -n "$symbol" ] || continue
  # The variable's own name: the last part of a qualified or function-local name.
  name=$(printf '%s' "$symbol" | sed -E 's/\[abi:[a-z0-9]+\]//g; :a; s/<[^<>]*>//g; ta; s/\([^()]*\)//g; s/.*:://')
  # A constant the compiler could not fold (a table, a colour built by a constructor) is
  # still a constant: its declaration says const.
  # (The name is then declared const somewhere and never static without const.)
  if grep -rqE "^\s*((static|inline|thread_local)\s+)*(const|constexpr)\b[^;(=]*[ *&]$name\s*(=|\{|\[|;|$)" "$src" &&
     ! grep -rqP "^\s*(?>((inline|thread_local)\s+)*)static\s+(?>((inline|thread_local)\s+)*)(?!const\b|constexpr\b)\w[^;(=]*[ *&]$name\s*(=|\{|\[|;)" "$src"; then
    continue
  fi
  allow=no
  while IFS= read -r line; do
    pattern=${line%%  #*}
    [ -z "$pattern" ] || [ "${pattern#\#}" != "$pattern" ] && continue
    if printf '%s\n' "$symbol" | grep -qE "$pattern"; then allow=yes; break; fi
  done <"$allowed"
  if [ $allow = no ]; then
    echo "mutable static outside a World: $symbol"
    bad=1
  fi
done <<<"$found"
if [ $bad = 1 ]; then
  echo "A game's state lives in its World: keep it in a GameContext state or a ClassWide value;"
  echo "a process-wide fact goes in tests/statics/allowed.txt with its reason."
  exit 1
fi
echo "no mutable static outside the Worlds ($(printf '%s\n' "$found" | grep -c . || true) listed, all constants or allowed)"
