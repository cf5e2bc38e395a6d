#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` from the build folder makes
# wobbin_<version>_<arch>.deb whose dependencies dpkg-shlibdeps found in the
# program, holding exactly the files the install puts under its prefix; the
# packaged program, unpacked anywhere, finds its data file.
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

# Exactly the files of an install under /usr.
cmake --install "$BUILD_DIR" --prefix "$WORK/usr" >/dev/null || fail "cmake --install failed"
(cd "$WORK" && find usr -type f | sed 's|^|./|' | sort) >"$WORK/installed"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$WORK/packaged"
diff "$WORK/installed" "$WORK/packaged" >&2 || fail "the package's files differ from the install's"
grep -qx './usr/share/wobbin/data/wobbin.dat' "$WORK/packaged" || fail "no data file in the package"

# Unpacked into another root, the program still finds its data beside it.
dpkg-deb -x "$deb" "$WORK/root"
"$WORK/root/usr/bin/wobbin" --help | sed 's/^ *//' | grep -qxF "$WORK/root/usr/share/wobbin/data/wobbin.dat" ||
    fail "the packaged program does not look for its data in its own install"
echo "PASS [$E2E_NAME]"
