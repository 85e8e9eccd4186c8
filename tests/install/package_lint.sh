#!/usr/bin/env bash
# Makes the Debian package from the build, as scripts/package.sh does, and
# checks it: lintian finds no error; the dependencies hold both the shared
# libraries dpkg-shlibdeps found and what Qt loads without linking it; the
# autostart entry is a configuration file under /etc.
#
#   package_lint.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2

fail()
{
  echo "FAIL: $*" >&2
  exit 1
}
for tool in cpack lintian dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

out=$(mktemp -d "${TMPDIR:-/tmp}/plumtick-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$out"/plumtick_*.deb)

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
echo "Installed-Size: $(dpkg-deb --field "$deb" Installed-Size) KiB"
for package in libqt6widgets6 libqt6dbus6 libsqlite3-0 libsodium23 libc6 \
  libqt6svg6 qt6-translations-l10n libqt6network6 libqt6printsupport6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "the package does not depend on $package"
done

contents=$(dpkg-deb --contents "$deb")
[[ $contents == *" ./etc/xdg/autostart/$id.desktop"* ]] || fail "no autostart entry under /etc"
[[ $contents == *" ./usr/bin/plumtick"* ]] || fail "no program in /usr/bin"
[[ $contents == *" ./usr/bin/plumtickctl"* ]] || fail "no plumtickctl in /usr/bin"
[[ $contents == *" ./usr/share/man/man1/plumtickctl.1.gz"* ]] || fail "no manual page plumtickctl(1)"
[[ $contents == *" ./usr/share/bash-completion/completions/plumtickctl"* ]] ||
  fail "no bash completion for plumtickctl"
conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles)
[ "$conffiles" = "/etc/xdg/autostart/$id.desktop" ] || fail "conffiles: $conffiles"

# Errors fail the check; warnings are shown.
lintian --fail-on error --no-tag-display-limit "$deb" || fail "lintian reports errors"
echo PASS
