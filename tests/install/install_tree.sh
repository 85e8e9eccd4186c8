#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR, prefix /usr, as the
# package does) and checks that every file a desktop needs is there and is
# well-formed: the program and plumtickctl, both desktop entries, the icons
# at every size, the AppStream file, both manual pages, plumtickctl's bash
# completion and the copyright notice, and the program's network and print
# modules in their private folder, where the program looks for them. None of
# them may name the build or source tree.
#
#   install_tree.sh BUILD_DIR SOURCE_DIR APP_ID VERSION MODULE_DIR
set -euo pipefail
build=$1
source=$2
id=$3
version=$4
modules=$5

fail()
{
  echo "FAIL: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli identify man readelf objcopy; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

stage=$(mktemp -d "${TMPDIR:-/tmp}/plumtick-stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 ||
  { cat "$stage.log" >&2; rm -f "$stage.log"; fail "cmake --install failed"; }
rm -f "$stage.log"

sizes=(16 22 24 32 48 64 128 256)
expected=(
  usr/bin/plumtick
  usr/bin/plumtickctl
  "usr/share/applications/$id.desktop"
  "etc/xdg/autostart/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/man/man1/plumtick.1.gz
  usr/share/man/man1/plumtickctl.1.gz
  usr/share/bash-completion/completions/plumtickctl
  usr/share/doc/plumtick/changelog.gz
  usr/share/doc/plumtick/copyright
  "usr/$modules/libplumtick_network.so"
  "usr/$modules/libplumtick_print.so"
)
for size in "${sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -f "$stage/$file" ] || fail "$file is not installed"
done
[ -x "$stage/usr/bin/plumtick" ] || fail "the program is not executable"
[ -x "$stage/usr/bin/plumtickctl" ] || fail "plumtickctl is not executable"
# Nothing else: a stray file would end up in the package unnoticed.
actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
extra=$(comm -13 <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual"))
[ -z "$extra" ] || fail "unexpected files installed: $extra"

# Each PNG is the size its folder says, with an alpha channel.
for size in "${sizes[@]}"; do
  png=$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  got=$(identify -format '%w %h %A' "$png")
  [ "$got" = "$size $size True" ] || fail "${size}x$size icon is \"$got\""
done

for entry in "usr/share/applications/$id.desktop" "etc/xdg/autostart/$id.desktop"; do
  desktop-file-validate "$stage/$entry" || fail "$entry does not validate"
  grep -qx "Icon=$id" "$stage/$entry" || fail "$entry does not name the icon $id"
  grep -qx 'Exec=plumtick' "$stage/$entry" || fail "$entry does not start plumtick without arguments"
done
appstreamcli validate --no-net --explain "$stage/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream file does not validate"
grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream file has no release $version"

top=$(zcat "$stage/usr/share/doc/plumtick/changelog.gz" | head -n1)
[[ $top == "plumtick ($version) "* ]] || fail "the change log's latest entry is \"$top\", not $version"

# The manual pages render without a complaint from groff.
for page in plumtick plumtickctl; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$stage/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page $page(1): $warnings"
done

# plumtickctl links the core alone: no Qt, no display.
[[ $(readelf -d "$stage/usr/bin/plumtickctl") != *libQt6* ]] || fail "plumtickctl links Qt"
# The installed tool answers; its usage names every command.
usage=$(env -i PATH=/usr/bin:/bin HOME="$stage/home" LANG=C "$stage/usr/bin/plumtickctl" --help)
for command in list show set add clear export import archive status; do
  [[ $usage == *"plumtickctl $command"* ]] || fail "plumtickctl --help does not name $command"
done

# The completion, loaded as bash loads it from the completions folder, offers
# the commands, the slot numbers and set's options.
complete_words()
{
  bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _plumtickctl plumtickctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s
" "${COMPREPLY[@]}"' bash     "$stage/usr/share/bash-completion/completions/plumtickctl" "$@"
}
[ -f /usr/share/bash-completion/bash_completion ] ||
  fail "bash-completion is missing (scripts/setup.sh installs it)"
[ "$(complete_words plumtickctl s | sort | tr '\n' ' ')" = "set show status " ] ||
  fail "the completion of \"s\" is: $(complete_words plumtickctl s)"
[ "$(complete_words plumtickctl clear 1 | tr '\n' ' ')" = "1 10 " ] ||
  fail "the completion of a slot number is: $(complete_words plumtickctl clear 1)"
[[ $(complete_words plumtickctl set 3 --ti) == --time ]] ||
  fail "the completion of set's --ti is: $(complete_words plumtickctl set 3 --ti)"
[ "$(complete_words plumtickctl set 3 --days mon,t | tr '\n' ' ')" = "mon,tue mon,thu " ] ||
  fail "the completion of --days is: $(complete_words plumtickctl set 3 --days mon,t)"
# "add" takes set's options at once, without a slot number.
[[ $(complete_words plumtickctl add --i) == --in ]] ||
  fail "the completion of add's --i is: $(complete_words plumtickctl add --i)"
[ "$(complete_words plumtickctl add --in 1 | tr '\n' ' ')" = "10m 15m 1h " ] ||
  fail "the completion of --in is: $(complete_words plumtickctl add --in 1)"

for dir in "$build" "$source"; do
  hits=$(grep -rlF "$dir" "$stage/usr/share" "$stage/etc" || true)
  [ -z "$hits" ] || fail "installed files name $dir: $hits"
done

# Networking and printing are loaded only when used: the program does not
# link them, its modules do. The program finds the modules through its
# RUNPATH, relative to itself.
dynamic()
{
  readelf -d "$stage/$1" | sed -n "s/.*($2).*\[\(.*\)\]$/\1/p"
}
needed=$(dynamic usr/bin/plumtick NEEDED)
for library in libQt6Network libQt6PrintSupport; do
  [[ $needed != *"$library."* ]] || fail "the program links $library"
done
[[ $(dynamic "usr/$modules/libplumtick_network.so" NEEDED) == *libQt6Network.* ]] ||
  fail "the network module does not link Qt Network"
[[ $(dynamic "usr/$modules/libplumtick_print.so" NEEDED) == *libQt6PrintSupport.* ]] ||
  fail "the print module does not link Qt Print Support"
runpath=$(dynamic usr/bin/plumtick RUNPATH)
[[ $runpath == '$ORIGIN/'* && $runpath != *:* ]] ||
  fail "the program's RUNPATH is \"$runpath\", not one folder relative to itself"
[ "$(realpath -m "$stage/usr/bin/${runpath#\$ORIGIN/}")" = "$(realpath "$stage/usr/$modules")" ] ||
  fail "the program's RUNPATH $runpath is not the modules' folder usr/$modules"
# Nor do the program and its modules name either tree outside their debugging
# information.
for file in usr/bin/plumtick usr/bin/plumtickctl "usr/$modules/libplumtick_network.so" \
  "usr/$modules/libplumtick_print.so"; do
  objcopy --strip-debug "$stage/$file" "$stage/stripped"
  for dir in "$build" "$source"; do
    ! grep -qaF "$dir" "$stage/stripped" || fail "$file names $dir"
  done
done
rm -f "$stage/stripped"
echo PASS
