# Shared by the two commands: installs the Debian packages the build needs, then configures and builds.
# Sourced, never run on its own.

NIGHTWALL_PACKAGES=(cmake g++ make pkg-config libsqlite3-dev nlohmann-json3-dev python3
                    libgtest-dev libgmock-dev libbenchmark-dev librsvg2-bin libstb-dev
                    libsdl2-dev libsdl2-ttf-dev fonts-comfortaa fonts-open-sans
                    libcurl4-openssl-dev dpkg-dev)

# Installs whatever of NIGHTWALL_PACKAGES is missing, with sudo when not root.
ensure_packages() {
  local missing=()
  for pkg in "${NIGHTWALL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  # The downloaded .deb files are not kept: on a machine short of disk they crowd out the build.
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q \
    -o APT::Keep-Downloaded-Packages=false "${missing[@]}"
}

# build DIR BUILD_TYPE [extra cmake args...]
build() {
  local dir=$1 type=$2
  shift 2
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}
