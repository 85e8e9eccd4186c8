#!/usr/bin/env bash
# The program as installed (a DESTDIR staging tree, prefix /usr) starts on a
# real desktop, on its own: its tray icon is embedded in the panel and its
# main window shows the program's pictures. Nothing it loads comes from the
# build or source tree.
#
# The running copy answers on the session bus under the application id that
# the installed desktop files carry.
#
#   staged_program.sh BUILD_DIR SOURCE_DIR REAPER HIVE_TOOL APP_ID
set -euo pipefail
build=$1
source=$2
desktop_reaper=$3
hive_tool=$4
id=$5
. "$source/tests/e2e/desktop.sh"

desktop_require import convert
desktop_begin
stage=$desktop_tmp/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$desktop_tmp/install.log" 2>&1 ||
  desktop_fail "cmake --install failed: $(cat "$desktop_tmp/install.log")"
plumtick=$stage/usr/bin/plumtick
desktop_start

# A first start in Polish, except that the one-time steps that would open a
# browser or reach the network count as done: the main window opens.
today=$(date -u +%m/%d/%y)
"$hive_tool" text 'Data pierwszego uruchomienia' "$today" flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 number 'Język' 1
cd "$HOME"
desktop_start_app "" "$plumtick"

desktop_wait 60 "main window" desktop_find_main_window

desktop_wait 60 "tray icon in the panel" desktop_icon_in_tray

exe=$(readlink "/proc/$desktop_app_pid/exe")
[ "$exe" = "$plumtick" ] || desktop_fail "the running program is $exe, not the staged one"
maps=$(awk '$6 ~ /^\// {print $6}' "/proc/$desktop_app_pid/maps" | sort -u)
from_tree=$(grep -F -e "$build" -e "$source" <<<"$maps" || true)
[ -z "$from_tree" ] || desktop_fail "the staged program loads from the build tree: $from_tree"
# A usual start reaches neither the network nor a printer: neither module of
# the program, nor the Qt modules behind them, is loaded.
on_demand=$(grep -E '/lib(Qt6Network|Qt6PrintSupport|plumtick_network|plumtick_print)\.so' \
  <<<"$maps" || true)
[ -z "$on_demand" ] || desktop_fail "loaded at start-up: $on_demand"
# Every picture is an SVG drawn through Qt's SVG icon engine, a plugin.
grep -q '/iconengines/libqsvgicon\.so$' <<<"$maps" ||
  desktop_fail "Qt's SVG icon engine is not loaded"
# Qt's own texts (standard buttons, file dialogs) come from the system's Qt
# translations, which Qt maps into memory.
grep -q '/qtbase_pl\.qm$' <<<"$maps" || desktop_fail "Qt's Polish translations are not loaded"

bus=$(tr '\0' '\n' <"/proc/$desktop_app_pid/environ" | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p')
names=$(dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.ListNames)
[[ $names == *"\"$id\""* ]] || desktop_fail "no $id on the session bus: $names"
[ -f "$stage/usr/share/applications/$id.desktop" ] || desktop_fail "no desktop entry named $id"

# The trash can of the delete button (delete.svg) has a flat fill of
# #CFD8DC that nothing else in the window uses: a window drawn without its
# pictures has none of it.
sleep 2
import -window "$main_window" "$desktop_tmp/main.png"
filled=$(convert "$desktop_tmp/main.png" -alpha off -fill black +opaque '#CFD8DC' \
  -fill white -opaque '#CFD8DC' -format '%[fx:int(mean*w*h+0.5)]' info:)
((filled >= 100)) || desktop_fail "the main window lacks its pictures ($filled picture pixels)"

desktop_stop_app || true
echo PASS
