# shellcheck shell=bash
# What Vlor needs, and how to get it. Sourced by run.sh and test.sh.
#
# vlor_install_missing [PACKAGE...] makes sure that the packages the program needs to build, and
# the Debian packages named, are there. Where apt exists it installs what is missing (through
# sudo when not root). Elsewhere it names the pieces it cannot find, with their Debian and
# Fedora names, and goes on: CMake then finds them or says what it still lacks.

# The program: CMake, a C++ compiler and Qt 6 with its window-system plug-ins.
vlor_program_packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev qt6-qpa-plugins)
# The test command: the test and benchmark libraries, GMP (the tests' reference of exact
# rounding), a bare X server with a window manager and the tools the desktop tests drive it with,
# the validators of the installed files, the package tools and the package's checker.
# shellcheck disable=SC2034 # read by test.sh, which sources this file
vlor_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev xvfb openbox xdotool
                    x11-utils desktop-file-utils appstream dpkg-dev groff-base fonts-dejavu-core
                    lintian)

# Debian package -> Fedora package.
declare -gA vlor_fedora_names=(
    [build-essential]=gcc-c++ [cmake]=cmake [ninja-build]=ninja-build
    [qt6-base-dev]=qt6-qtbase-devel [libgl-dev]=mesa-libGL-devel [qt6-qpa-plugins]=qt6-qtbase-gui [libgtest-dev]=gtest-devel
    [libgmock-dev]=gmock-devel [libbenchmark-dev]=google-benchmark-devel [libgmp-dev]=gmp-devel
    [xvfb]=xorg-x11-server-Xvfb [openbox]=openbox [xdotool]=xdotool [x11-utils]=xwininfo
    [desktop-file-utils]=desktop-file-utils [appstream]=appstream [dpkg-dev]=dpkg-dev
    [groff-base]=groff-base [fonts-dejavu-core]=dejavu-sans-fonts [weston]=weston [sway]=sway
    [qt6-wayland]=qt6-qtwayland [clang-format]=clang-tools-extra
)
# Debian package -> a command or file that shows it is there, without asking a package manager.
declare -gA vlor_probes=(
    [build-essential]=c++ [cmake]=cmake [ninja-build]=ninja [qt6-base-dev]=Qt6WidgetsConfig.cmake
    [qt6-qpa-plugins]=libqxcb.so
    [libgl-dev]=GL/gl.h [libgtest-dev]=gtest/gtest.h [libgmock-dev]=gmock/gmock.h
    [libbenchmark-dev]=benchmark/benchmark.h [libgmp-dev]=gmpxx.h [xvfb]=Xvfb [openbox]=openbox [xdotool]=xdotool
    [x11-utils]=xwininfo [desktop-file-utils]=desktop-file-validate [appstream]=appstreamcli
    [dpkg-dev]=dpkg-shlibdeps [weston]=weston [sway]=sway [qt6-wayland]=libqwayland-generic.so
    [groff-base]=groff [fonts-dejavu-core]=DejaVuSans.ttf
    [clang-format]=clang-format [lintian]=lintian
)

# True when the piece a probe names is found: a header under an include folder, a CMake package
# file under a library folder, or else a command.
vlor_probe_finds() {
    local probe=$1 dir
    case $probe in
    *.h)
        for dir in /usr/include /usr/local/include; do [ -e "$dir/$probe" ] && return 0; done
        return 1 ;;
    *.so)
        compgen -G "/usr/lib*/qt6/plugins/platforms/$probe" >/dev/null ||
            compgen -G "/usr/lib/*/qt6/plugins/platforms/$probe" >/dev/null ;;
    *.otf | *.ttf)
        compgen -G "/usr/share/fonts/*/*/$probe" >/dev/null ||
            compgen -G "/usr/share/fonts/*/$probe" >/dev/null ;;
    *Config.cmake)
        compgen -G "/usr/lib*/cmake/${probe%Config.cmake}/$probe" >/dev/null ||
            compgen -G "/usr/lib/*/cmake/${probe%Config.cmake}/$probe" >/dev/null ||
            compgen -G "/usr/local/lib*/cmake/${probe%Config.cmake}/$probe" >/dev/null ;;
    *) command -v "$probe" >/dev/null 2>&1 ;;
    esac
}

vlor_install_missing() {
    local wanted=("${vlor_program_packages[@]}" "$@")
    local missing=() pkg
    if command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1; then
        for pkg in "${wanted[@]}"; do
            dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
                missing+=("$pkg")
        done
        [ ${#missing[@]} -eq 0 ] && return 0
        local sudo=()
        if [ "$(id -u)" -ne 0 ]; then
            if ! command -v sudo >/dev/null 2>&1; then
                echo "Missing packages (install them as root): ${missing[*]}" >&2
                return 0
            fi
            sudo=(sudo)
        fi
        echo "Installing: ${missing[*]}"
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
        return
    fi
    local unknown=()
    for pkg in "${wanted[@]}"; do
        if [ -z "${vlor_probes[$pkg]:-}" ]; then
            unknown+=("$pkg")
        elif ! vlor_probe_finds "${vlor_probes[$pkg]}"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && [ ${#unknown[@]} -eq 0 ] && return 0
    echo "No apt here, so nothing is installed. Install these and run again if the build fails:" >&2
    for pkg in "${missing[@]}"; do
        printf '  %-22s (Debian/Ubuntu: %s, Fedora: %s)\n' "${vlor_probes[$pkg]}" "$pkg" \
            "${vlor_fedora_names[$pkg]:-$pkg}" >&2
    done
    [ ${#unknown[@]} -gt 0 ] && echo "  and the equivalents of the Debian packages ${unknown[*]}" >&2
    return 0
}

# Ninja where there is one, else CMake's default generator.
vlor_generator() {
    if command -v ninja >/dev/null 2>&1; then
        echo "-GNinja"
    else
        echo "-GUnix Makefiles"
    fi
}
