#!/usr/bin/env bash
# Usage: check_install.sh BUILD_DIR VERSION
# Installs the build into a temporary prefix, checks and validates what a desktop and a shell
# read from it, then moves the whole tree and runs both programs from another folder: the moved
# window program must still find its help. Every installed text that names a version names
# VERSION, the project's. Exits 77 (skipped) where a validator is missing.
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in desktop-file-validate appstreamcli groff; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/first" >/dev/null
tree="$scratch/first"
fail() { echo "FAILED: $*"; exit 1; }

expected=(bin/vlor bin/vlor-roll share/vlor/VLOR.HLP share/applications/vlor.desktop
          share/metainfo/vlor.metainfo.xml share/man/man6/vlor.6 share/man/man6/vlor-roll.6
          share/bash-completion/completions/vlor-roll share/doc/vlor/LICENSE
          share/doc/vlor/LICENSE.fonts)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/vlor.png"); done
for file in "${expected[@]}"; do [ -f "$tree/$file" ] || fail "$file is not installed"; done
for program in vlor vlor-roll; do [ -x "$tree/bin/$program" ] || fail "bin/$program cannot be run"; done

# Each icon is a PNG of its folder's size: width and height are the big-endian words at 16 and 20.
for size in 16 32 48 64 128 256; do
    icon="$tree/share/icons/hicolor/${size}x${size}/apps/vlor.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "icon ${size}: ${width}x${height}"
done

desktop-file-validate "$tree/share/applications/vlor.desktop" || fail "desktop file"
grep -qx 'Categories=Game;RolePlaying;' "$tree/share/applications/vlor.desktop" ||
    fail "desktop file categories"
grep -qx 'StartupWMClass=Vlor' "$tree/share/applications/vlor.desktop" || fail "StartupWMClass"
# The component is named after the program rather than a reverse domain name, which the
# project does not have; that one hint is kept as information.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$tree/share/metainfo/vlor.metainfo.xml" || fail "metainfo"
for page in vlor.6 vlor-roll.6; do
    warnings=$(groff -man -ww -z "$tree/share/man/man6/$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
    head -n 1 "$tree/share/man/man6/$page" | grep -qF "\"Vlor $version\"" ||
        fail "$page does not name version $version"
done
# A new version needs its release, with its date, in the metainfo: the newest one comes first.
newest=$(grep -o -m 1 '<release version="[^"]*"' "$tree/share/metainfo/vlor.metainfo.xml")
[ "$newest" = "<release version=\"$version\"" ] ||
    fail "the metainfo's newest release is ${newest#*=}, the project's version $version"

# The completion offers the commands, then each command's options.
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _vlor_roll
             printf "%s\n" "${COMPREPLY[@]}"' _ "$tree/share/bash-completion/completions/vlor-roll" "$@"
}
[ "$(complete_words vlor-roll g)" = "gems" ] || fail "completion of a command"
[ "$(complete_words vlor-roll dice 2 6 --c)" = "--count" ] || fail "completion of an option"
[ "$(complete_words vlor-roll gems 3 --s | sort | tr '\n' ' ')" = "--seed --sorted --state " ] ||
    fail "completion of gems' options"
[ "$(complete_words vlor-roll --seed 3 r)" = "roll" ] || fail "completion after an option's value"
[ "$(complete_words vlor-roll odds j)" = "jewels" ] || fail "completion of odds' operand"
[ "$(complete_words vlor-roll odds 2d6 --format c)" = "csv" ] || fail "completion of a format"
[ "$(complete_words vlor-roll gems 3 --format m)" = "md" ] || fail "completion of an item format"
# After --format= as bash splits it where = breaks words (its default), and as one word where not.
sorted_words() { complete_words "$@" | sort | tr '\n' ' '; }
[ "$(sorted_words vlor-roll gems 3 --format =)" = "csv json md tsv " ] || fail "completion after --format="
[ "$(sorted_words vlor-roll gems 3 --format '')" = "csv json md tsv " ] || fail "completion after --format"
[ "$(complete_words vlor-roll gems 3 --format = c)" = "csv" ] || fail "completion of --format=c"
[ "$(sorted_words vlor-roll odds 2d6 --format =)" = "csv json text " ] || fail "completion of odds' --format="
[ "$(complete_words vlor-roll gems 3 --format=j)" = "--format=json" ] ||
    fail "completion of --format=j as one word"
[ "$(sorted_words vlor-roll gems 3 --format = csv --so)" = "--sorted " ] ||
    fail "completion after --format=csv"
[ "$(complete_words vlor-roll --format = csv g)" = "gems" ] || fail "completion of a command after --format=csv"
[ -z "$(complete_words vlor-roll gems 3 --seed =)" ] || fail "completion after --seed="

# The manual page and the completion know every command and option that the help names.
help=$("$tree/bin/vlor-roll" --help)
mapfile -t commands < <(sed -n 's/^\(usage:\)\{0,1\} *vlor-roll \([a-z][a-z]*\) .*/\2/p' <<<"$help" | sort -u)
[ ${#commands[@]} -ge 5 ] || fail "the commands of the help: ${commands[*]}"
mapfile -t options < <(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
page="$tree/share/man/man6/vlor-roll.6"
completion="$tree/share/bash-completion/completions/vlor-roll"
for command in "${commands[@]}"; do
    grep -q "^\.B.* $command\b" "$page" || fail "the manual page lacks the command $command"
    grep -qw -- "$command" "$completion" || fail "the completion lacks the command $command"
done
for option in "${options[@]}"; do
    grep -qF -- "\\-\\-${option#--}" "$page" || fail "the manual page lacks $option"
    grep -qw -- "$option" "$completion" || fail "the completion lacks $option"
done
for option in $("$tree/bin/vlor" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "\\-\\-${option#--}" "$tree/share/man/man6/vlor.6" ||
        fail "vlor's manual page lacks $option"
done

# The tree moved as a whole, the programs run from elsewhere.
mv "$scratch/first" "$scratch/moved"
tree="$scratch/moved"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
[ "$("$tree/bin/vlor-roll" gems 3 --seed 1 | wc -l)" = 3 ] || fail "vlor-roll gems"
[ "$("$tree/bin/vlor" --version)" = "vlor $version" ] || fail "vlor --version"
[ "$("$tree/bin/vlor-roll" --version)" = "vlor-roll $version" ] || fail "vlor-roll --version"
"$here/opens_help.sh" "$tree/bin/vlor"
