#!/usr/bin/env bash
# Checks the Debian package as a player's machine would take it (./dev test --package runs it):
#   - lintian finds no error (its warnings are printed), the menu entries and the metainfo validate;
#   - the package holds the program, both menu entries, the icons at every size, the metainfo,
#     the manual page, the copyright and the changelog, and names its libraries and font;
#   - unpacked into a scratch root, the program answers --version, plays a night headless and
#     each menu entry's command opens its window (under a private Xvfb), with HOME and the XDG
#     folders in a scratch home: every file it writes lies there, and it opens nothing of the
#     source or build tree;
#   - man renders the manual page without a warning.
# Usage: tests/package/check-deb.sh nightsiege_<version>_<arch>.deb
set -euo pipefail

deb=$(realpath "$1")
repo=$(realpath "$(dirname "$0")/../..")
scratch=$(mktemp -d -t nightsiege-package-XXXXXX)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() { echo "check-deb: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "check-deb: ok: $*"; }

# lintian: errors fail, warnings are shown.
if lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1; then
  pass "lintian: $(grep -c '^W:' "$scratch/lintian.txt" || true) warnings, no error"
else
  fail "lintian found errors"
fi
sed 's/^/  /' "$scratch/lintian.txt"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)

# What the package holds.
expected=(games/nightsiege share/man/man6/nightsiege.6.gz share/doc/nightsiege/copyright share/doc/nightsiege/changelog.gz)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/nightsiege.png" "share/icons/hicolor/${size}x${size}/apps/nightsiege-garage.png")
done
for f in "${expected[@]}"; do [ -f "$usr/$f" ] || fail "the package lacks /usr/$f"; done
desktops=("$usr"/share/applications/*.desktop)
[ ${#desktops[@]} -eq 2 ] || fail "expected two menu entries, found ${#desktops[@]}"
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
for dep in libsdl2 libbullet librecast libsqlite3 libcurl libcairo2 libopengl0 libgl1 fonts-dejavu-core; do
  case "$depends" in *"$dep"*) ;; *) fail "Depends lacks $dep: $depends" ;; esac
done
pass "contents: ${#expected[@]} files, ${#desktops[@]} menu entries; Depends: $depends"
leaks=$(grep -rlF "$repo" "$root" || true)
[ -z "$leaks" ] && pass "no file names the source or build tree" || fail "files naming the build tree ($repo): $leaks"

desktop-file-validate "${desktops[@]}" && pass "desktop-file-validate" || fail "desktop-file-validate"
appstreamcli validate --no-net "${metainfo[@]}" >"$scratch/as.txt" 2>&1 && pass "appstreamcli validate" ||
  { fail "appstreamcli validate"; cat "$scratch/as.txt"; }
appstreamcli validate-tree --no-net "$root" >"$scratch/as-tree.txt" 2>&1 && pass "appstreamcli validate-tree" ||
  { fail "appstreamcli validate-tree"; cat "$scratch/as-tree.txt"; }
for image in $(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "${metainfo[@]}"); do
  [ -f "$repo/docs/${image##*/docs/}" ] || fail "the metainfo shows $image, which docs/ does not hold"
done

# The man page renders, and groff has nothing to say about it.
if MANWIDTH=80 man --warnings -l "$usr/share/man/man6/nightsiege.6.gz" >"$scratch/man.txt" 2>"$scratch/man.err" &&
  grep -q "nightsiege - zombie survival" "$scratch/man.txt" && [ ! -s "$scratch/man.err" ]; then
  pass "man -l renders the page ($(wc -l <"$scratch/man.txt") lines)"
else
  fail "man -l: $(cat "$scratch/man.err")"
fi

# The program from the unpacked package, in a scratch home; the working folder is the package
# root, so a write relative to it would show.
home="$scratch/home"
mkdir -p "$home"/{data,cache,config,state,tmp} && mkdir -m 700 "$home/runtime"
game=(env -i PATH="$usr/games:/usr/bin:/bin" HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
      XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp")
traced=0
strace -f -o /dev/null true 2>/dev/null && traced=1
[ "$traced" = 1 ] || echo "check-deb: strace cannot trace here (ptrace refused): checking the package root is untouched instead"
# Runs the program from the package; its file system calls go to $scratch/trace-<name>.
run() { # name args...
  local name=$1; shift
  local wrap=()
  [ "$traced" = 1 ] && wrap=(strace -f -qq -y -e trace=%file -e signal=none -o "$scratch/trace-$name")
  (cd "$root" && "${wrap[@]}" "${game[@]}" "$@") >"$scratch/out-$name" 2>"$scratch/err-$name"
}
touch "$scratch/before"

out=$(run version nightsiege --version && cat "$scratch/out-version") || true
[ "$out" = "nightsiege $version" ] && pass "nightsiege --version: $out" || fail "nightsiege --version said '$out', the package is $version"

if run simulate nightsiege simulate --nights 1; then
  pass "simulate --nights 1: $(tail -n 1 "$scratch/out-simulate")"
else
  fail "simulate --nights 1 failed: $(tail -n 5 "$scratch/err-simulate")"
fi
[ -f "$home/data/nightsiege/prefs.sqlite3" ] || fail "no store in \$XDG_DATA_HOME/nightsiege"
ls "$home"/cache/nightsiege/navmesh-*.bin >/dev/null 2>&1 || fail "no baked mesh in \$XDG_CACHE_HOME/nightsiege"

# A private X server; it says its display once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
display=":$(head -n 1 "$scratch/display")"
game+=(DISPLAY="$display")

run play nightsiege play --screenshot "$home/play.png" --after 2 && [ -s "$home/play.png" ] &&
  pass "play --screenshot --after 2 under Xvfb" || fail "play --screenshot: $(tail -n 5 "$scratch/err-play")"
# Each menu entry's command, as the desktop starts it, opens its window and draws; the window
# carries the entry's name as its class (so the desktop shows it under the entry) and an icon.
for entry in "${desktops[@]}"; do
  name=$(basename "$entry" .desktop)
  read -r -a exec <<<"$(sed -n 's/^Exec=//p' "$entry")"
  run "$name" "${exec[@]}" --screenshot "$home/$name.png" --after 3 &
  started=$!
  # The class is set when the window is made and the icon a moment later, so ask for both until
  # the icon shows or the program ends: a single look can fall between the two.
  window="" icon=""
  while [ -z "$icon" ] && kill -0 "$started" 2>/dev/null; do
    [ -n "$window" ] || window=$(DISPLAY="$display" xwininfo -root -children 2>/dev/null | awk -v c="(\"$name\" \"$name\")" 'index($0, c) {print $1}')
    [ -z "$window" ] || icon=$(DISPLAY="$display" xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -m 1 'Icon (' || true)
    [ -n "$icon" ] || sleep 0.1
  done
  if wait "$started" && [ -s "$home/$name.png" ]; then
    pass "menu entry $name: '${exec[*]}' opened its window"
  else
    fail "menu entry $name: '${exec[*]}' drew no window: $(tail -n 5 "$scratch/err-$name")"
  fi
  [ -n "$window" ] && pass "its window's class is $name" || fail "no window of class $name was seen"
  case "$icon" in *"Icon (64 x 64)"*) pass "its window has the game's icon" ;; *) fail "the window of $name has no icon" ;; esac
done

# Where the program wrote, and whether it looked into the source or build tree.
if [ "$traced" = 1 ]; then
  # A call that writes: an open for writing or creating, or a call that makes, moves or removes a name.
  writes='^[0-9]+ +(open|openat|creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|link|linkat|symlink|symlinkat|truncate|chmod|fchmodat|utimensat)\('
  cat "$scratch"/trace-* >"$scratch/trace"
  grep -E "$writes" "$scratch/trace" | grep -Ev '^[0-9]+ +openat?\(' >"$scratch/changes" || true
  grep -E '^[0-9]+ +openat?\(.*O_(WRONLY|RDWR|CREAT|TRUNC)' "$scratch/trace" >>"$scratch/changes" || true
  # Every quoted path, or a path named by a folder descriptor, must lie in the scratch home (or be a device).
  # (strace -y shows a folder descriptor, AT_FDCWD included, as <path>; an absolute name ignores it.)
  grep -oE '<[^>]*>, "[^"]*"|"[^"]*"' "$scratch/changes" |
    sed -E 's/^<[^>]*>, "(\/.*)"$/\1/; s/^<([^>]*)>, "(.*)"$/\1\/\2/; s/^"(.*)"$/\1/' | grep -v '^$' | sort -u >"$scratch/written"
  outside=$(grep -Ev "^($home/|$home\$|/dev/|/proc/self/|/proc/[0-9]+/)" "$scratch/written" | grep '^/' || true)
  relative=$(grep -v '^/' "$scratch/written" || true)
  [ -z "$outside$relative" ] && pass "every write lies in the scratch home ($(wc -l <"$scratch/written") paths)" ||
    fail "writes outside the scratch home: $outside $relative"
  seen=$(grep -F "\"$repo" "$scratch/trace" | head -n 3 || true)
  [ -z "$seen" ] && pass "nothing of $repo was opened" || fail "the program looked into the build tree: $seen"
else
  changed=$(find "$root" -newer "$scratch/before" | head -n 5)
  [ -z "$changed" ] && pass "the package root is untouched" || fail "written into the package root: $changed"
fi

if [ "$failures" -ne 0 ]; then
  echo "check-deb: $failures checks failed" >&2
  exit 1
fi
echo "check-deb: $(basename "$deb") passes every check"
