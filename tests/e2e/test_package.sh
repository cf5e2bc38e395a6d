#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` from the build folder makes
# wobbin_<version>_<arch>.deb in section games whose dependencies
# dpkg-shlibdeps found in the program. It holds Debian's layout for games
# (the program in /usr/games, its data in /usr/share/games/wobbin), the
# gzipped manual page, a DEP-5 copyright file and a changelog of this
# version, and the menu entry, icons and AppStream entry of a plain install.
# lintian finds no error and no warning, and of its notes only the misspelt
# word the instructions page is written with. Unpacked into another root,
# the program started from its games folder finds its data there.
source "$(dirname "$0")/lib.sh" "$@"

BUILD_DIR=$(dirname "$WOBBIN_BIN")
version=$("$WOBBIN_BIN" --version | awk '{ print $2 }')
arch=$(dpkg --print-architecture)
(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/pkg") >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$WORK/cpack.log")"
deb="$WORK/pkg/wobbin_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$WORK/pkg")"

dpkg-deb --info "$deb" >"$WORK/info" || fail "dpkg-deb --info failed"
cat "$WORK/info"
depends=$(sed -n 's/^ Depends: //p' "$WORK/info")
for lib in libc6 libstdc++6 liballegro4.4 libvorbisfile3 libasound2; do
    [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] ||
        fail "Depends does not name $lib: $depends"
done
grep -q "^ Package: wobbin$" "$WORK/info" || fail "the package is not named wobbin"
grep -q "^ Version: $version$" "$WORK/info" || fail "the package version is not $version"
grep -q "^ Section: games$" "$WORK/info" || fail "the package is not in section games"

# Exactly Debian's layout, and the shared files as a plain install has them.
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$WORK/packaged"
sort >"$WORK/expected" <<EOF
./usr/games/wobbin
./usr/share/applications/org.example.wobbin.desktop
./usr/share/doc/wobbin/changelog.gz
./usr/share/doc/wobbin/copyright
./usr/share/games/wobbin/wobbin.dat
./usr/share/icons/hicolor/128x128/apps/wobbin.png
./usr/share/icons/hicolor/32x32/apps/wobbin.png
./usr/share/icons/hicolor/64x64/apps/wobbin.png
./usr/share/man/man6/wobbin.6.gz
./usr/share/metainfo/org.example.wobbin.metainfo.xml
EOF
diff "$WORK/expected" "$WORK/packaged" >&2 || fail "the package's files are not Debian's layout"
dpkg-deb -x "$deb" "$WORK/root"
cmake --install "$BUILD_DIR" --prefix "$WORK/usr" >/dev/null || fail "cmake --install failed"
for f in share/applications/org.example.wobbin.desktop share/metainfo/org.example.wobbin.metainfo.xml \
    share/icons/hicolor/{32x32,64x64,128x128}/apps/wobbin.png; do
    cmp -s "$WORK/usr/$f" "$WORK/root/usr/$f" || fail "the package's $f differs from the install's"
done
cmp -s "$WOBBIN_DAT" "$WORK/root/usr/share/games/wobbin/wobbin.dat" || fail "the packaged data file differs"
zcat "$WORK/root/usr/share/man/man6/wobbin.6.gz" | cmp -s - "$WORK/usr/share/man/man6/wobbin.6" ||
    fail "the packaged manual page differs from the install's"

# The documents: a machine-readable copyright file, a changelog (and an
# AppStream release) for this very version.
head -n1 "$WORK/root/usr/share/doc/wobbin/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
zcat "$WORK/root/usr/share/doc/wobbin/changelog.gz" >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's last entry is not $version"
grep -q "<release version=\"$version\"" "$WORK/root/usr/share/metainfo/org.example.wobbin.metainfo.xml" ||
    fail "the AppStream entry has no release $version"

# lintian: no errors, no warnings; its notes (-I) only the instructions
# page's own "recieve".
lintian -I --tag-display-limit 0 "$deb" >"$WORK/lintian" 2>"$WORK/lintian.err"
cat "$WORK/lintian"
complaints=$(grep -v 'running with root privileges is not recommended' "$WORK/lintian.err")
[ -z "$complaints" ] || fail "lintian could not check the package: $complaints"
grep -E '^[EW]: ' "$WORK/lintian" >&2 && fail "lintian reports errors or warnings"
expected_note="I: wobbin: spelling-error-in-binary recieve receive [usr/games/wobbin]"
[ "$(cat "$WORK/lintian")" = "$expected_note" ] || fail "lintian says more than the one expected note"

# The program from its games folder finds its data there: it plays, and
# keeps its scores beside that data file (root may write there).
"$WORK/root/usr/games/wobbin" --help | sed 's/^ *//' |
    grep -qxF "$WORK/root/usr/share/games/wobbin/wobbin.dat" ||
    fail "the packaged program does not look for its data in its own install"
start_xvfb
mkdir -p "$WORK/elsewhere" "$WORK/home"
(cd "$WORK/elsewhere" && exec env HOME="$WORK/home" "$WORK/root/usr/games/wobbin" --windowed) \
    >"$WORK/stdout" 2>"$WORK/stderr" &
GAME_PID=$!
win=$(wait_window 30 '^Wobbin$') || fail "no game window; stderr: $(cat "$WORK/stderr")"
wait_bright 30 800 200 || fail "the title card never showed; stderr: $(cat "$WORK/stderr")"
screenshot packaged-title-card >/dev/null
leave_title_card "$win"
quit_game "$win" || fail "the game did not end"
[ "$GAME_STATUS" -eq 0 ] || fail "exit code $GAME_STATUS; stderr: $(cat "$WORK/stderr")"
[ -f "$WORK/root/usr/share/games/wobbin/high.dat" ] ||
    fail "no high.dat beside the packaged data file"
echo "PASS [$E2E_NAME]"
