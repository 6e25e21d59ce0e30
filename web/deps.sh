#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, Recast/Detour, SQLite, Dear ImGui)
# with emcc, from the Debian source packages of the versions the native build links. apt's own
# client fetches them on a private configuration under the build folder: the machine's source
# lists are never touched and no root is needed. Everything is built once; a stamp per library
# keeps it.
#   web/deps.sh BUILD_DIR      → BUILD_DIR/deps/prefix/{include,lib}
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1/deps" && cd "$1/deps" && pwd)
jobs=${JOBS:-4}
# The game's engine runs its network and advertising workers on threads, so everything it links
# is built for shared memory.
export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread"
apt_dir=$out/apt src=$out/src work=$out/build prefix=$out/prefix
mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,etc/sources.list.d,etc/preferences.d} "$src" "$work" \
  "$prefix"/{include,lib}

# The Debian release the machine runs, for its source indexes.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat >"$apt_dir/etc/sources.list" <<LIST
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
LIST
cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt_dir/etc/sources.list";
Dir::Etc::sourceparts "$apt_dir/etc/sources.list.d";
Dir::Etc::preferencesparts "$apt_dir/etc/preferences.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
CONF
export APT_CONFIG=$apt_dir/apt.conf

# The source package and version behind an installed -dev package: the same code both builds link.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }

fetch() { # -dev package → prints the unpacked source folder
  local wanted name version dir
  wanted=$(source_of "$1") name=${wanted%%=*} version=${wanted#*=}
  version=${version#*:}
  dir=$(find "$src" -maxdepth 1 -type d -name "$name-${version%%-*}*" | head -1)
  if [ -z "$dir" ]; then
    [ -f "$apt_dir/updated" ] || { apt-get update -qq >&2 && touch "$apt_dir/updated"; }
    (cd "$src" && apt-get source -qq "$wanted" >/dev/null)
    dir=$(find "$src" -maxdepth 1 -type d -name "$name-${version%%-*}*" | head -1)
  fi
  [ -n "$dir" ] || { echo "web/deps.sh: no source folder for $wanted" >&2; exit 1; }
  echo "$dir"
}

built() { [ -f "$work/$1.done" ]; }
done_() { touch "$work/$1.done"; echo "web/deps.sh: built $1" >&2; }

cmake_lib() { # name source-dir cmake-args...
  local name=$1 dir=$2; shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$work/$name.log" 2>&1
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1
}

# Header-only libraries come straight from the machine's -dev packages.
for h in nlohmann toml++ CLI stb glm; do
  [ -e "$prefix/include/$h" ] || ln -s "/usr/include/$h" "$prefix/include/$h"
done

# The four are independent: built side by side (SDL's configure alone, a few hundred emcc
# checks, takes minutes). Sources are fetched first, one apt-get at a time.
sdl_dir=$(fetch libsdl2-dev) bullet_dir=$(fetch libbullet-dev) recast_dir=$(fetch librecast-dev)
sqlite_dir=$(fetch libsqlite3-dev) imgui_dir=$(fetch libimgui-dev)

build_sdl2() {
  cmake_lib sdl2 "$sdl_dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_bullet() {
  cmake_lib bullet "$bullet_dir" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON
}
build_recast() {
  cmake_lib recast "$recast_dir" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
}
build_sqlite() {
  # The amalgamation is made by the source's own makefile (tclsh), then compiled as one file.
  mkdir -p "$work/sqlite"
  (cd "$work/sqlite" && "$sqlite_dir/configure" --disable-tcl >"$work/sqlite.log" 2>&1 && make sqlite3.c >>"$work/sqlite.log" 2>&1)
  emcc $CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  cp "$work/sqlite/sqlite3.h" "$prefix/include/"
}

pids=() names=()
for lib in sdl2 bullet recast sqlite; do
  built "$lib" && continue
  ( "build_$lib" && done_ "$lib" ) &
  pids+=($!) names+=("$lib")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "web/deps.sh: ${names[$i]} failed; see $work/${names[$i]}.log" >&2; exit 1; }
done

if ! built imgui; then
  dir=$imgui_dir
  mkdir -p "$work/imgui" "$prefix/include/imgui/backends"
  objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    o="$work/imgui/${f##*/}.o"
    em++ $CXXFLAGS -I"$dir" -I"$prefix/include" -I"$prefix/include/SDL2" \
      -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>" \
      -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>" \
      -c "$dir/$f.cpp" -o "$o" &
    objs+=("$o")
  done
  wait
  # stb's rect packer, TrueType rasteriser and PNG writer, once (Debian's libstb plays this part natively).
  printf '#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb/stb_rect_pack.h>\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n' \
    >"$work/imgui/stb.c"
  emcc $CFLAGS -I"$prefix/include" -c "$work/imgui/stb.c" -o "$work/imgui/stb.o"
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}" "$work/imgui/stb.o"
  cp "$dir"/*.h "$prefix/include/imgui/"
  cp "$dir"/backends/imgui_impl_sdl.h "$dir"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
  done_ imgui
fi
