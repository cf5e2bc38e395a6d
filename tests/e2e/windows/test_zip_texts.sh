#!/usr/bin/env bash
# The zip's texts speak Windows: every text file ends its lines with CR LF,
# COPYRIGHT.txt names the zip's own paths (none of the Debian package's), and
# README.txt says that Enter leaves the instructions page and when the game
# writes wobbin.cfg.
source "$(dirname "$0")/../lib.sh" "$@"

zips=("$(dirname "$WOBBIN_BIN")"/../wobbin-*-windows-x64.zip)
[ -f "${zips[0]}" ] || fail "no zip beside the build"
unzip -q "${zips[0]}" -d "$WORK/zip"
top=$(echo "$WORK"/zip/wobbin-*)
for f in "$top"/*.txt "$top"/licences/*.txt; do
    lf=$(grep -c $'[^\r]$\|^$' "$f")
    [ "$lf" -eq 0 ] || fail "$(basename "$f") has $lf lines that do not end in CR LF"
done

copyright=$(tr -d '\r' <"$top/COPYRIGHT.txt")
grep -q 'usr/\|/games/' <<<"$copyright" && fail "COPYRIGHT.txt names the Debian package's paths"
named=0
while read -r pattern; do
    matches=$(cd "$top" && compgen -G "$pattern" | head -n1)
    [ -n "$matches" ] || fail "COPYRIGHT.txt names $pattern, which the zip does not hold"
    named=$((named + 1))
done < <(sed -n 's/^Files: //p' <<<"$copyright" | tr ' ' '\n' | grep .)
[ "$named" -ge 3 ] || fail "COPYRIGHT.txt names only $named paths"
grep -q '^Files: data/wobbin.dat$' <<<"$copyright" || fail "COPYRIGHT.txt does not name data/wobbin.dat"
grep -q 'licences/allegro.txt' <<<"$copyright" || fail "COPYRIGHT.txt does not point to Allegro's licence"

readme=$(tr -d '\r' <"$top/README.txt")
grep -q 'Enter .*leave the instructions page' <<<"$readme" || fail "README.txt does not say Enter leaves the instructions page"
grep -A5 '^  wobbin.cfg' <<<"$readme" | tr -s ' \n' ' ' | grep -q 'writes it only when it goes into a window' ||
    fail "README.txt does not say when wobbin.cfg is written"
echo "PASS [$E2E_NAME]"
