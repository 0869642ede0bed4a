#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, FreeType, SDL2_ttf) to WebAssembly from
# Debian's own source packages, into build/web-deps/prefix. Nothing comes from emscripten's ports
# (they download). Sources are fetched with apt-get into a private apt state under
# build/web-deps/apt (the system's Debian archive entries, as deb-src), so no root is needed and
# the system's apt set-up is left alone. Runs once: a stamp file marks a finished build.
# Usage: tools/web/build_deps.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD/build/web-deps
prefix=$root/prefix
jobs=${1:-4}
stamp=$prefix/.built
[ -f "$stamp" ] && exit 0

# Source packages and the upstream folder each unpacks to.
packages=(libsdl2 freetype libsdl2-ttf)

apt_dir=$root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$root/src"
# The Debian archives the system already uses, as source entries.
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' |
  sort -u | awk '{print "deb-src " $1 " " $2 " " $3}' >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "error: no Debian archive in the apt sources to take source packages from" >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User="$(id -un)")
echo "== web deps: fetching Debian sources (${packages[*]})"
apt-get "${apt_opts[@]}" -qq update
(cd "$root/src" && apt-get "${apt_opts[@]}" -qq source --download-only "${packages[@]}")

# Unpacks a package's upstream tarball once; prints the folder.
unpack() {
  local name=$1 orig dir
  orig=$(ls "$root/src/${name}_"*.orig.tar.* | grep -v '\.asc$' | head -n 1)
  dir=$root/src/$name
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    tar -xf "$orig" -C "$dir" --strip-components=1
  fi
  echo "$dir"
}

cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
build() {
  local name=$1
  shift
  local src
  src=$(unpack "$name")
  echo "== web deps: building $name"
  emcmake cmake -S "$src" -B "$root/build/$name" "${cmake_common[@]}" "$@" >"$root/build-$name.log"
  cmake --build "$root/build/$name" -j "$jobs" >>"$root/build-$name.log"
  cmake --install "$root/build/$name" >>"$root/build-$name.log"
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
touch "$stamp"
echo "== web deps: done ($prefix)"
