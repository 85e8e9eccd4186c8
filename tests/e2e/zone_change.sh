#!/usr/bin/env bash
# The system's time zone changes under the running program: it reads the
# zone from /etc/localtime (TZ unset), here a file of its own bind-mounted
# over it in a private mount namespace. The clock starts at 08:00 UTC and
# runs ten times fast; an early slot shows that the due check runs by UTC,
# then the zone becomes Asia/Tokyo (17:00 there) and a 10:00 slot, which the
# new zone puts in the past, fires at one of the next due checks.
#
#   zone_change.sh PLUMTICK REAPER HIVE_TOOL
set -euo pipefail
. "$(dirname "$0")/desktop.sh"

utc=/usr/share/zoneinfo/Etc/UTC
tokyo=/usr/share/zoneinfo/Asia/Tokyo
[ -f "$utc" ] && [ -f "$tokyo" ] || desktop_fail "zone files are missing (scripts/setup.sh installs tzdata)"
desktop_require faketime unshare mount
probe=$(mktemp "${TMPDIR:-/tmp}/plumtick-zone.XXXXXX")
if ! unshare -m --propagation private mount --bind "$probe" /etc/localtime 2>/dev/null; then
  rm -f "$probe"
  echo "SKIP: no private mount namespace with a bind mount over /etc/localtime here (needs root or CAP_SYS_ADMIN)"
  exit 77
fi
rm -f "$probe"

desktop_setup -- "$@"

day=$(date -u +%F)
today=$(date -u -d "$day" +%m/%d/%y)
zone=$desktop_tmp/localtime
cp "$utc" "$zone"

for name in early ten; do
  cat >"$desktop_tmp/$name.sh" <<SCRIPT
#!/bin/sh
echo started >>"$desktop_tmp/$name"
SCRIPT
  chmod +x "$desktop_tmp/$name.sh"
done

"$hive_tool" \
  flag 'Pierwsze uruchomienie' 1 \
  text 'Data pierwszego uruchomienia' "$today" \
  flag 'Dotacja dla autora' 1 \
  flag 'Licznik' 1 \
  text 'Data rozp. 1' "$today" \
  text 'Godzina 1' '07:00:00' \
  number 'Tryb 1' 2 \
  text 'Uruchom program 1' "$desktop_tmp/early.sh" \
  flag 'Wyłącz komputer 1' 0 \
  text 'Data rozp. 2' "$today" \
  text 'Godzina 2' '10:00:00' \
  number 'Tryb 2' 2 \
  text 'Uruchom program 2' "$desktop_tmp/ten.sh" \
  flag 'Wyłącz komputer 2' 0

# The program replaces the shell inside the namespace, so its process id is
# the one the desktop helpers watch.
desktop_start_app "@$day 08:00:00 x10" \
  unshare -m --propagation private sh -c \
  'mount --bind "$0" /etc/localtime && unset TZ && exec "$@"' "$zone" "$plumtick"

desktop_wait 120 "the early slot's program" test -s "$desktop_tmp/early"
[ ! -e "$desktop_tmp/ten" ] || desktop_fail "the 10:00 slot fired at 08:00 UTC"

# Written in place, since the mount holds the file itself. A changed
# modification time is what makes the C library read the zone file again; a
# fixed one keeps a read of a half-written file from hiding the change.
cat "$tokyo" >"$zone"
touch -m -d @86400 "$zone"

# A minute of real time is ten minutes of the program's time, about thirty
# due checks; by UTC the slot would be due only after twelve real minutes.
desktop_wait 60 "the 10:00 slot's program after the change to Asia/Tokyo" test -s "$desktop_tmp/ten"
[ "$("$hive_tool" get 'Data 2')" = "$today" ] || desktop_fail "Data 2 is not $today"
desktop_stop_app || true
[ "$(wc -l <"$desktop_tmp/ten")" = 1 ] || desktop_fail "the 10:00 slot fired more than once"
echo "PASS"
