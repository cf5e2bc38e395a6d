# Debian's own source packages of the libraries the game is built on, for
# the builds that cannot use Debian's binary packages (Windows, the web):
# fetching them, unpacking them with our patches, and stamping what was
# built from them. Sourced by each build's deps.sh, whose caller sets OUT and
# PREFIX; the deps.sh sets PATCHES (its folder of our files, NAME-* for
# library NAME, of which NAME-*.patch are applied) and DEPS_STAMP_FILES (the
# files besides those whose change builds every library again).

DEPS_SOURCES="$OUT/sources"
DEPS_WORK="$OUT/deps-build"

# fetch_sources PACKAGE...: the upstream tarballs, fetched once through a
# temporary deb-src copy of the main archive's stanza in apt's sources
# (removed again afterwards).
fetch_sources() {
    local missing=() p
    mkdir -p "$DEPS_SOURCES"
    for p in "$@"; do
        ls "$DEPS_SOURCES/${p}_"*.orig.tar.* >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo="" list=/etc/apt/sources.list.d/wobbin-src.sources
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    awk 'BEGIN { RS = ""; ORS = "\n\n" } NR == 1' /etc/apt/sources.list.d/debian.sources |
        sed 's/^Types: deb$/Types: deb-src/' | $sudo tee "$list" >/dev/null
    local status=0
    $sudo apt-get update -qq || status=$?
    # Only the upstream tarballs are used: a Debian patch tarball the mirror
    # lacks (Allegro's) fails the download without harm.
    [ $status -eq 0 ] && (cd "$DEPS_SOURCES" && apt-get source --download-only -qq "${missing[@]}" || true)
    $sudo rm -f "$list"
    $sudo apt-get update -qq || true
    for p in "${missing[@]}"; do
        ls "$DEPS_SOURCES/${p}_"*.orig.tar.* >/dev/null 2>&1 || { echo "cannot fetch the source of $p" >&2; return 1; }
    done
}

# unpack NAME PACKAGE: a fresh tree of the package's upstream source with
# our patches PATCHES/NAME-*.patch applied; prints its folder.
unpack() {
    local name=$1 package=$2 tree="$DEPS_WORK/$1-src"
    rm -rf "$tree" && mkdir -p "$tree"
    tar xf "$(ls "$DEPS_SOURCES/${package}_"*.orig.tar.*)" -C "$tree" --strip-components=1
    local patch
    for patch in "$PATCHES/$name"-*.patch; do
        [ -e "$patch" ] || continue
        patch -d "$tree" -p1 -s --no-backup-if-mismatch < "$patch"
    done
    echo "$tree"
}

# up_to_date NAME PACKAGE: whether NAME was built from the same source, the
# same DEPS_STAMP_FILES and the same files of ours for it as are here now.
stamp_of() {
    local files=("$DEPS_SOURCES/${2}_"*.orig.tar.* "${DEPS_STAMP_FILES[@]}") ours
    for ours in "$PATCHES/$1"-*; do
        [ -e "$ours" ] && files+=("$ours")
    done
    cat "${files[@]}" | sha256sum | cut -c1-16
}
up_to_date() { [ "$(cat "$PREFIX/.built-$1" 2>/dev/null)" = "$(stamp_of "$1" "$2")" ]; }
mark_built() { stamp_of "$1" "$2" > "$PREFIX/.built-$1"; }
