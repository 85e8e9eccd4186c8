#!/usr/bin/env bash
# Takes the README's pictures of Plumtick as installed, from a staging
# install (prefix /usr) of the build in build/ (or $PLUMTICK_BUILD):
#   docs/screenshots/installed-menu.png     the menu entry, drawn from the
#       installed desktop entry and icon as a menu lists it, in English and
#       in Polish;
#   docs/screenshots/installed-desktop.png  the installed program started by
#       its menu entry's command on a throw-away desktop: its main window
#       with three saved reminders, and its icon in the panel's tray.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh
build=${PLUMTICK_BUILD:-$top/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target plumtick plumtick_desktop_files plumtick_hive_tool plumtick_reaper
hive_tool=$build/tests/e2e/plumtick_hive_tool
desktop_reaper=$build/tests/e2e/plumtick_reaper
out=$top/docs/screenshots
mkdir -p "$out"
id=io.github.plumtick.Plumtick

. tests/e2e/desktop.sh
. scripts/sample-reminders.sh
desktop_require convert import
desktop_begin
stage=$desktop_tmp/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$desktop_tmp/install.log"
entry=$stage/usr/share/applications/$id.desktop
key() { sed -n "s/^$1=//p" "$entry" | head -n1; }

# The menu entry: the 48x48 icon the icon theme would pick, the name, the
# generic name and the comment, once in each language.
icon=$stage/usr/share/icons/hicolor/48x48/apps/$(key Icon).png
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
row()
{
  convert -size 620x64 xc:'#fafafa' \
    \( "$icon" \) -geometry +12+8 -composite \
    -fill '#202020' -font "$bold" -pointsize 15 -annotate +74+26 "$1" \
    -fill '#606060' -font "$font" -pointsize 12 -annotate +74+48 "$2" \
    "$3"
}
row "$(key Name) — $(key GenericName)" "$(key Comment)" "$desktop_tmp/row-en.png"
row "$(key Name) — $(key 'GenericName\[pl\]')" "$(key 'Comment\[pl\]')" "$desktop_tmp/row-pl.png"
convert "$desktop_tmp/row-en.png" \( -size 620x1 xc:'#dddddd' \) "$desktop_tmp/row-pl.png" \
  -append -bordercolor '#c8c8c8' -border 1 "$out/installed-menu.png"
echo "wrote docs/screenshots/installed-menu.png"

# The program as the menu starts it, with three saved reminders, in Polish.
desktop_start
day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
"$hive_tool" text 'Data pierwszego uruchomienia' "$today" flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 number 'Język' 1
sample_reminders

cd "$HOME"
read -r -a command <<<"$(key Exec)"
PATH=$stage/usr/bin:$PATH desktop_start_app "" "${command[@]}"
desktop_wait 60 "main window" desktop_find_main_window
desktop_wait 60 "tray icon in the panel" desktop_icon_in_tray
sleep 2
# The screen from the main window's frame down to the panel at the bottom
# right.
read -r x y _ _ <<<"$(desktop_geometry "$main_window")"
import -window root "$desktop_tmp/screen.png"
left=$((x - 40))
upper=$((y - 60))
# The bare server's black backdrop, around the windows, becomes a plain colour.
IFS=x read -r screen_w screen_h <<<"$desktop_screen"
convert "$desktop_tmp/screen.png" -crop "$((screen_w - left))x$((screen_h - upper))+$left+$upper" +repage \
  -fill '#4a6076' -draw 'color 0,0 floodfill' "$out/installed-desktop.png"
echo "wrote docs/screenshots/installed-desktop.png"
desktop_stop_app || true
