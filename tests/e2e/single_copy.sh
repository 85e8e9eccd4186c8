#!/usr/bin/env bash
# One running copy per user and hive, on a real display with a private
# session bus whose tray host is a stand-in StatusNotifierItem watcher:
# - the running copy shows its tray icon over the bus, with the tray menu's
#   entries, and owns the application id on the bus;
# - a second start ends within seconds without writing to the hive or adding
#   a tray icon, and the running copy's main window opens; with the console
#   lock on, the password prompt comes instead;
# - without a session bus the lock file stops a second copy, which says so in
#   a box and leaves the hive untouched;
# - a runtime folder that is not the user's alone is not used for the lock, so
#   another user's lock there does not keep the copy from starting;
# - a lock file that cannot be used (a link in its place, or a file of
#   another owner) is never taken as free: the start refuses in a box that
#   names the lock file, and ends with status 1.
#
#   single_copy.sh PLUMTICK REAPER HIVE_TOOL TRAY_WATCHER
set -euo pipefail
. "$(dirname "$0")/desktop.sh"
desktop_setup dbus-daemon dbus-send md5sum flock setpriv --no-tray -- "$@"
tray_watcher=$4
app_id=io.github.plumtick.Plumtick
today=$(date -u +%m/%d/%y)

# A hive whose one-time start-up steps that would reach the network count as
# done.
prepare_hive()
{
  "$hive_tool" text 'Data pierwszego uruchomienia' "$today" flag 'Dotacja dla autora' 1 \
    flag 'Licznik' 1 "$@"
}

# The hive's data as bytes and modification times: the database and its
# write-ahead log when that holds anything (the shared-memory index beside
# them is no data; readers mark their place in it, and the running copy
# empties an empty log again after each change it makes).
hive_state()
{
  local f
  for f in "$XDG_CONFIG_HOME"/Plumtick/registry.db "$XDG_CONFIG_HOME"/Plumtick/registry.db-wal; do
    [ -s "$f" ] || continue
    echo "$f $(md5sum <"$f") $(stat -c %Y.%y "$f")"
  done
}

# second_start: a further start, which has to end by itself within a few
# seconds; sets copy_status.
second_start()
{
  desktop_start_copy second
  desktop_copy_ends 10 "the second start"
}

# visible_windows PID TITLE: the program's visible windows whose title
# matches (an extended regular expression).
visible_windows()
{
  xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null || true
}
main_window_shown() { [ -n "$(visible_windows "$first_pid" '^Plumtick [0-9.]+$')" ]; }
prompt_shown() { [ -n "$(visible_windows "$first_pid" '^Plumtick$')" ]; }

bus_call()
{
  dbus-send --session --print-reply "$@" 2>&1
}

# --- With a session bus and a StatusNotifierItem host ---
desktop_session_bus
items=$desktop_tmp/tray-items
: >"$items"
"$tray_watcher" "$items" >"$desktop_tmp/watcher.log" 2>&1 &
desktop_pids+=($!)
desktop_names+=(watcher)
watcher_ready()
{
  [[ $(bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.kde.StatusNotifierWatcher) == *'boolean true'* ]]
}
desktop_wait 30 "stand-in tray watcher" watcher_ready

# Sent to the tray once already: the copy starts hidden, in Polish.
prepare_hive flag 'Pierwsze uruchomienie' 1 number 'Język' 1
desktop_start_copy first
first_pid=$copy_pid
tray_item() { [ -s "$items" ]; }
desktop_wait 60 "tray item registered with the watcher" tray_item
app_id_owner()
{
  bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner string:$app_id |
    sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'
}
owns_app_id()
{
  local pid owner
  owner=$(app_id_owner)
  [ -n "$owner" ] || return 1
  pid=$(bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID \
    string:"$owner" | sed -n 's/^ *uint32 //p')
  [ "$pid" = "$first_pid" ]
}
desktop_wait 30 "$app_id on the bus" owns_app_id
first_owner=$(app_id_owner)

# The item's menu holds the tray menu's entries.
read -r _ item_service <"$items"
menu=$(bus_call --dest="$item_service" /StatusNotifierItem org.freedesktop.DBus.Properties.Get \
  string:org.kde.StatusNotifierItem string:Menu)
[[ $menu == *'object path "/MenuBar"'* || $menu == *'object path "'* ]] ||
  desktop_fail "the item has no menu: $menu"
menu_path=$(sed -n 's/.*object path "\([^"]*\)".*/\1/p' <<<"$menu")
layout=$(bus_call --dest="$item_service" "$menu_path" com.canonical.dbusmenu.GetLayout \
  int32:0 int32:-1 array:string:)
for entry in Plumtick 'Tabela Zadań' 'O programie' 'Zakończ'; do
  grep -q "string \"$entry\"" <<<"$layout" || desktop_fail "no \"$entry\" in the tray menu: $layout"
done
[ "$(grep -c 'string "label"' <<<"$layout")" -ge 4 ] || desktop_fail "menu layout: $layout"
main_window_shown && desktop_fail "the main window opened although it was sent to the tray"

before=$(hive_state)
second_start
[ "$copy_status" = 0 ] || desktop_fail "the second start ended with status $copy_status"
desktop_wait 30 "the running copy's main window" main_window_shown
[ "$(wc -l <"$items")" = 1 ] || desktop_fail "tray items: $(cat "$items")"
[ "$(hive_state)" = "$before" ] || desktop_fail "the second start changed the hive"
[ "$(app_id_owner)" = "$first_owner" ] || desktop_fail "the application id changed hands"

# The console lock still guards the window: the second start now brings the
# password prompt, and the right password opens the window.
"$hive_tool" lock 'tajneHaslo7'
xdotool windowactivate --sync "$(visible_windows "$first_pid" '^Plumtick [0-9.]+$' | head -n1)"
xdotool key --clearmodifiers Escape
main_hidden() { ! main_window_shown; }
desktop_wait 30 "main window sent to the tray" main_hidden
second_start
[ "$copy_status" = 0 ] || desktop_fail "the second start ended with status $copy_status"
desktop_wait 30 "password prompt" prompt_shown
main_window_shown && desktop_fail "the main window opened without the password"
prompt=$(visible_windows "$first_pid" '^Plumtick$' | head -n1)
desktop_wait 30 "password prompt in front" desktop_activate "$prompt"
xdotool type --delay 20 'tajneHaslo7'
xdotool key --clearmodifiers Return
desktop_wait 30 "main window after the password" main_window_shown

# --- Without a session bus ---
export XDG_CONFIG_HOME=$desktop_tmp/config-no-bus
export DBUS_SESSION_BUS_ADDRESS="unix:path=$desktop_tmp/no-session-bus"
mkdir -p "$XDG_CONFIG_HOME"
prepare_hive
desktop_start_copy first-without-bus
first_pid=$copy_pid
# A first start shows the main window at the end of its start-up.
desktop_wait 60 "main window without a session bus" main_window_shown
before=$(hive_state)
sleep 1.1 # a write now would change the files' times
desktop_start_copy second-without-bus
desktop_wait 30 "the second copy's box" desktop_only_box "$copy_pid"
desktop_answer_box "$box" 30
desktop_copy_ends 10 "the second copy, after its box,"
[ "$copy_status" = 0 ] || desktop_fail "the second copy ended with status $copy_status"
[ "$(hive_state)" = "$before" ] || desktop_fail "the second copy changed the hive"
desktop_alive "$first_pid" || desktop_fail "the first copy ended"

# refused_start NAME LOCK_FILE CAUSE: a start that refuses because the lock
# file cannot be used: its box names the file and the cause (so does its
# standard error), no main window opens, and it ends with status 1 once the
# box is answered.
refused_start()
{
  local name=$1 file=$2 cause=$3
  desktop_start_copy "$name"
  desktop_wait 30 "the refusing start's box" desktop_only_box "$copy_pid"
  grep -F "$file" "$desktop_tmp/$name.log" | grep -qF "($cause)" ||
    desktop_fail "the refusal does not name $file and '$cause': $(cat "$desktop_tmp/$name.log")"
  desktop_answer_box "$box" 30
  desktop_copy_ends 10 "the refusing start, after its box,"
  [ "$copy_status" = 1 ] || desktop_fail "the refusing start ended with status $copy_status"
}

# --- A runtime folder that is not the user's alone ---
# Another user holds a lock file named after this hive in a runtime folder
# that everyone may write to: the copy takes its lock beside the hive instead
# and starts. There a link in the lock file's place is not followed: the copy
# starts unguarded and makes nothing where the link points.
if [ "$(id -u)" = 0 ]; then
  other_uid=65534
  export XDG_CONFIG_HOME=$desktop_tmp/config-shared-run
  mkdir -p "$XDG_CONFIG_HOME/Plumtick"
  prepare_hive
  # The other user must reach the folder.
  chmod 711 "$desktop_tmp"
  shared_run=$desktop_tmp/shared-run
  mkdir "$shared_run"
  chown "$other_uid:$other_uid" "$shared_run"
  chmod 1777 "$shared_run"
  # The lock file's name: FNV-1a of the hive's absolute path, as the program makes it.
  hash=-3750763034362895579
  for byte in $(printf '%s' "$(realpath -m "$XDG_CONFIG_HOME/Plumtick/registry.db")" |
    od -An -v -tu1); do
    hash=$(((hash ^ byte) * 1099511628211))
  done
  foreign_lock=$shared_run/plumtick-$(printf '%016x' "$hash").lock
  # One process that holds the lock through its own descriptor, so that
  # ending it by its PID leaves nothing behind.
  setpriv --reuid="$other_uid" --regid="$other_uid" --clear-groups \
    bash -c 'exec 9>>"$0" && flock 9 && exec sleep 600' "$foreign_lock" \
    >"$desktop_tmp/other-user.log" 2>&1 &
  desktop_pids+=($!)
  desktop_names+=(other-user-lock)
  held_by_other() { [ -e "$foreign_lock" ] && ! flock -n "$foreign_lock" true; }
  desktop_wait 30 "the other user's lock" held_by_other
  export XDG_RUNTIME_DIR=$shared_run
  desktop_start_copy first-shared-run
  first_pid=$copy_pid
  desktop_wait 60 "main window with a runtime folder of another user" main_window_shown
  first_waiter=$copy_waiter
  desktop_end "$first_pid"
  desktop_end "$first_waiter"
  unset 'desktop_pids[-1]' 'desktop_names[-1]'
  rm -f "$XDG_CONFIG_HOME/Plumtick/plumtick.lock"

  # A link in the lock file's place beside the hive is not followed, and
  # the lock it stands for is not taken as free.
  ln -s "$desktop_tmp/link-target" "$XDG_CONFIG_HOME/Plumtick/plumtick.lock"
  refused_start link "$XDG_CONFIG_HOME/Plumtick/plumtick.lock" 'it is a symbolic link'
  [ -e "$desktop_tmp/link-target" ] && desktop_fail "the lock file's link was followed"
  [ -L "$XDG_CONFIG_HOME/Plumtick/plumtick.lock" ] || desktop_fail "the lock file's link is gone"

  # --- A lock file of another owner, without a session bus ---
  # The program runs as another user, whose lock file in its private runtime
  # folder belongs to root with mode 0600.
  owned=$desktop_tmp/other-user
  mkdir -p "$owned"/{home,config,data,cache,run}
  export XDG_CONFIG_HOME=$owned/config XDG_DATA_HOME=$owned/data XDG_CACHE_HOME=$owned/cache
  export XDG_RUNTIME_DIR=$owned/run HOME=$owned/home
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$desktop_tmp/no-session-bus"
  prepare_hive
  chown -R "$other_uid:$other_uid" "$owned"
  chmod 700 "$owned/run"
  hash=-3750763034362895579
  for byte in $(printf '%s' "$(realpath -m "$XDG_CONFIG_HOME/Plumtick/registry.db")" |
    od -An -v -tu1); do
    hash=$(((hash ^ byte) * 1099511628211))
  done
  root_lock=$owned/run/plumtick-$(printf '%016x' "$hash").lock
  install -m 600 /dev/null "$root_lock"
  cat >"$desktop_tmp/as-other-user.sh" <<EOS
#!/bin/sh
exec setpriv --reuid=$other_uid --regid=$other_uid --clear-groups "$plumtick" "\$@"
EOS
  chmod 755 "$desktop_tmp/as-other-user.sh"
  before=$(hive_state)
  real_plumtick=$plumtick
  plumtick=$desktop_tmp/as-other-user.sh
  refused_start other-owner "$root_lock" 'Permission denied'
  plumtick=$real_plumtick
  [ "$(hive_state)" = "$before" ] || desktop_fail "the refused start changed the hive"
else
  echo "note: not root, so no second user can hold a lock; the foreign runtime folder case was passed over"
fi
echo "PASS"
