#!/usr/bin/env bash
# A start-up that cannot go on names the file and the cause: the program
# shows its "Problem ... Run" box, ends with status 1 when it is answered, and
# has written one line with the file and the cause of the call that failed on
# standard error. The cases: a data folder whose base is a file, a hive that
# is a symbolic link to a file that is not there (nothing is made at its end),
# and a home folder on a read-only file system with the hive in it. The last
# needs a private mount namespace; where the machine gives none it is passed
# over and the test ends with 77 once the others have passed.
#
#   startup_problems.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup --no-tray -- "$@"

# expect_problem WHAT LINE COMMAND...: the program, started by COMMAND, shows
# its box, ends with status 1 once it is answered, and has written exactly
# LINE on standard error.
expect_problem()
{
  local what=$1 line=$2 status=0
  shift 2
  desktop_start_app "" "$@"
  desktop_wait 60 "$what: the start-up box as the program's only window" desktop_only_box
  desktop_answer_box "$box" 60
  desktop_app_ends 60 || status=$?
  [ "$status" = 1 ] || desktop_fail "$what: the program ended with status $status"
  grep -qxF "plumtick: $line" "$desktop_tmp/app.log" ||
    desktop_fail "$what: no line 'plumtick: $line' on standard error: $(cat "$desktop_tmp/app.log")"
  echo "ok: $what"
}

hive=$XDG_CONFIG_HOME/Plumtick/registry.db

# The data folder's base is a regular file.
echo "not a folder" >"$desktop_tmp/share"
expect_problem "a data folder whose base is a file" \
  "Problem ... Run16: $desktop_tmp/share/Plumtick: cannot create the folder (Not a directory)" \
  env XDG_DATA_HOME="$desktop_tmp/share" "$plumtick"

# The hive is a link to a file on a disk that is not mounted.
rm -rf "$XDG_CONFIG_HOME/Plumtick"
mkdir -p "$XDG_CONFIG_HOME/Plumtick" "$desktop_tmp/disk"
ln -s "$desktop_tmp/disk/Plumtick/registry.db" "$hive"
expect_problem "a hive linked to a file that is not there" \
  "Problem ... Run15: $hive: a symbolic link to $desktop_tmp/disk/Plumtick/registry.db, which does not exist" \
  "$plumtick"
[ -z "$(ls -A "$desktop_tmp/disk")" ] ||
  desktop_fail "something was made at the link's end: $(ls -lR "$desktop_tmp/disk")"
rm "$hive"

# The home folder on a read-only file system, the hive already in it. Root
# may write anywhere else, but not there.
read_only_home=yes
if ! unshare -m --propagation private sh -c \
  'mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" "$0"' "$HOME" 2>/dev/null; then
  read_only_home=
  echo "SKIP: no private mount namespace with a read-only bind mount here (needs root or CAP_SYS_ADMIN)"
else
  home_hive=$HOME/.config/Plumtick/registry.db
  XDG_CONFIG_HOME=$HOME/.config "$hive_tool" flag 'Pierwsze uruchomienie' 1
  before=$(sha256sum "$home_hive")
  expect_problem "a read-only home" \
    "Problem ... Run15: $home_hive: cannot be opened for writing (Read-only file system)" \
    env -u XDG_CONFIG_HOME -u XDG_DATA_HOME unshare -m --propagation private sh -c \
    'mount --bind "$0" "$0" && mount -o remount,ro,bind "$0" "$0" && exec "$1"' "$HOME" "$plumtick"
  [ "$(sha256sum "$home_hive")" = "$before" ] || desktop_fail "the read-only home's hive changed"
fi

[ -n "$read_only_home" ] || exit 77
echo "PASS"
