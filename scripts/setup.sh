# Installs the Debian packages the build needs that are not there yet. Sourced by run.sh and
# test.sh; extra package names may be passed.
vlor_install_missing() {
    local wanted=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
                  libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
                  fonts-urw-base35 "$@")
    local missing=()
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
