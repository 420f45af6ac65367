# The browser build, shared by ./scripts/web and ./scripts/test --web: Debian's emscripten, the
# browser's SDL2, SDL2_ttf and FreeType compiled from Debian's own source packages (once, cached in
# build-web/deps), then the game itself. Sourced after common.sh, never run on its own.
# Rule: nothing comes from outside Debian's and npm's registries (emscripten's ports would fetch).

NIGHTWALL_WEB_PACKAGES=(emscripten dpkg-dev python3 pngquant optipng python3-fonttools librsvg2-bin)
NIGHTWALL_WEB_DIR=build-web
NIGHTWALL_WEB_DEPS=$PWD/$NIGHTWALL_WEB_DIR/deps
# The source packages, pinned to what the build was written against; apt-get source fetches the
# version the machine's package lists offer, and the folder name below follows it.
NIGHTWALL_WEB_SOURCES=(libsdl2 libsdl2-ttf freetype)

# Debian's emscripten 3.1: its optimiser (wasm-opt's JS side) finds its modules only here.
export NODE_PATH=/usr/share/nodejs

run_as_root() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# Source packages need a deb-src line; Debian's own mirrors, the same suites as the binaries.
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  echo "Adding Debian's source package lists (deb-src)"
  run_as_root tee /etc/apt/sources.list.d/nightwall-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  run_as_root apt-get update -q
}

ensure_web_packages() {
  NIGHTWALL_PACKAGES+=("${NIGHTWALL_WEB_PACKAGES[@]}")
  ensure_packages
  # emscripten writes its library cache beside itself; a user who may not write there gets a copy.
  if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
    export EM_CACHE=$PWD/$NIGHTWALL_WEB_DIR/em-cache
    [ -d "$EM_CACHE" ] || cp -r /usr/share/emscripten/cache "$EM_CACHE"
  fi
}

# build_web_library NAME SOURCE_DIR [cmake args...]: configure, build and install one library
# into the deps prefix, once; the stamp file says it is done.
build_web_library() {
  local name=$1 src=$2
  shift 2
  local stamp=$NIGHTWALL_WEB_DEPS/$name.done
  [ -f "$stamp" ] && return 0
  echo "Building $name for the browser (once; cached in $NIGHTWALL_WEB_DEPS)"
  local log=$NIGHTWALL_WEB_DEPS/$name.log
  if ! { emcmake cmake -S "$src" -B "$NIGHTWALL_WEB_DEPS/$name-build" -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$NIGHTWALL_WEB_DEPS/prefix" \
           -DCMAKE_PREFIX_PATH="$NIGHTWALL_WEB_DEPS/prefix" \
           -DCMAKE_FIND_ROOT_PATH="$NIGHTWALL_WEB_DEPS/prefix" "$@" &&
         cmake --build "$NIGHTWALL_WEB_DEPS/$name-build" -j"$(web_jobs)" &&
         cmake --install "$NIGHTWALL_WEB_DEPS/$name-build"; } >"$log" 2>&1; then
    tail -n 30 "$log"
    echo "error: building $name for the browser failed (log: $log)" >&2
    return 1
  fi
  touch "$stamp"
}

# The one folder apt-get source unpacked for a source package (name-version).
source_dir() {
  local dir
  dir=$(find "$NIGHTWALL_WEB_DEPS/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1)
  [ -n "$dir" ] || { echo "error: no unpacked source of $1" >&2; return 1; }
  echo "$dir"
}

build_web_deps() {
  mkdir -p "$NIGHTWALL_WEB_DEPS/src"
  local missing=()
  for pkg in "${NIGHTWALL_WEB_SOURCES[@]}"; do
    find "$NIGHTWALL_WEB_DEPS/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | grep -q . || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    ensure_deb_src
    (cd "$NIGHTWALL_WEB_DEPS/src" && apt-get source -q "${missing[@]}" >/dev/null 2>&1) || {
      echo "error: apt-get source ${missing[*]} failed" >&2
      return 1
    }
  fi
  # Only the subsystems the game uses: video, events, timers, audio (the page's Web Audio) and the
  # renderer over WebGL; no joystick, haptic, sensor, power or locale (the page asks the browser).
  build_web_library sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_OPENGL=OFF \
    -DSDL_CCACHE=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OFFSCREEN=OFF
  # FreeType with no optional codecs: the game's two fonts are plain TrueType.
  build_web_library freetype "$(source_dir freetype)" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  build_web_library sdl2-ttf "$(source_dir libsdl2-ttf)" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
  # SDL2_ttf's CMake build writes no pkg-config file for emscripten; the game finds it by one.
  local pc=$NIGHTWALL_WEB_DEPS/prefix/lib/pkgconfig/SDL2_ttf.pc
  [ -f "$pc" ] || cat >"$pc" <<EOF
prefix=$NIGHTWALL_WEB_DEPS/prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_ttf
Description: TrueType fonts for SDL2, built for the browser
Version: 2.20.1
Requires: sdl2 freetype2
Libs: -L\${libdir} -lSDL2_ttf
Cflags: -I\${includedir}/SDL2
EOF
}

# The game for the browser into build-web/game: the page's files in build-web/game/site.
build_web_game() {
  local dir=$NIGHTWALL_WEB_DIR/game
  PKG_CONFIG_LIBDIR=$NIGHTWALL_WEB_DEPS/prefix/lib/pkgconfig \
    emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DNIGHTWALL_WEB_DEPS="$NIGHTWALL_WEB_DEPS/prefix" >/dev/null
  cmake --build "$dir" -j"$(web_jobs)"
}

build_web() {
  ensure_web_packages
  build_web_deps
  build_web_game
}

# web_folder_sizes DIR: what a first visit downloads, file by file, as the wire carries it (the
# .gz beside a file when there is one), and the whole.
web_folder_sizes() {
  local dir=$1 total=0 name size wire
  for file in "$dir"/*; do
    name=$(basename "$file")
    case $name in *.gz) continue ;; esac
    size=$(stat -c %s "$file")
    wire=$size
    [ -f "$file.gz" ] && wire=$(stat -c %s "$file.gz")
    printf '  %-24s %9d bytes, %9d on the wire\n' "$name" "$size" "$wire"
    total=$((total + wire))
  done
  printf '  %-24s %9s        %9d on the wire\n' "total" "" "$total"
}

# The machine may be shared: at most 8 compile jobs.
web_jobs() {
  local n
  n=$(nproc)
  echo $((n > 8 ? 8 : n))
}

# The browser test's tools: Debian's Chromium, and puppeteer-core (pinned in tests/web) from npm
# into build-web/web-test. Nothing downloads a browser: puppeteer-core drives the one installed.
ensure_web_test_tools() {
  NIGHTWALL_PACKAGES+=(chromium)
  command -v npm >/dev/null || NIGHTWALL_PACKAGES+=(npm)
  ensure_packages
  local dir=$NIGHTWALL_WEB_DIR/web-test
  mkdir -p "$dir"
  if ! cmp -s tests/web/package-lock.json "$dir/package-lock.json" || [ ! -d "$dir/node_modules" ]; then
    cp tests/web/package.json tests/web/package-lock.json "$dir/"
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# Runs the browser build's tests (tests/web) against the native driver in build/; the output is
# kept in build-web/web-test.log and closes with a plain "web: N passed, N failed" line.
run_web_tests() {
  local log=$NIGHTWALL_WEB_DIR/web-test.log status=0
  NIGHTWALL_NATIVE_HEADLESS=$PWD/build/app/nightwall-headless \
  NIGHTWALL_WASM_HEADLESS=$PWD/$NIGHTWALL_WEB_DIR/game/app/nightwall-headless.js \
  NIGHTWALL_SCRIPTS_DIR=$PWD/tests/scripts \
  NIGHTWALL_WEB_SITE=$PWD/$NIGHTWALL_WEB_DIR/game/site \
  NIGHTWALL_WEB_SMALL_ART=$PWD/$NIGHTWALL_WEB_DIR/game/web-art \
  NIGHTWALL_FULL_ART=$PWD/build/art \
  NIGHTWALL_WEB_SHOTS=$PWD/$NIGHTWALL_WEB_DIR/shots \
  NIGHTWALL_NODE_MODULES=$PWD/$NIGHTWALL_WEB_DIR/web-test/node_modules \
  NIGHTWALL_WEB_SERVER=$PWD/scripts/lib/web_server.py \
    node --test --test-reporter=tap tests/web/web_test.cjs 2>&1 | tee "$log" || status=$?
  local passed failed
  passed=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$log" | tail -n 1)
  failed=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$log" | tail -n 1)
  echo "What a first visit downloads (build-web/game/site):"
  web_folder_sizes "$NIGHTWALL_WEB_DIR/game/site"
  echo "Screenshots: $NIGHTWALL_WEB_DIR/shots/"
  echo "web: ${passed:-0} passed, ${failed:-1} failed"
  [ "$status" -eq 0 ] && [ "${failed:-1}" -eq 0 ]
}
