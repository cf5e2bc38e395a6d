# The Debian packages every Linux build needs, sourced by setup.sh (play.sh,
# test.sh), windows.sh and web.sh: the game and the tools that make its data
# file and icons (dpkg-dev gives a Release build Debian's hardening flags),
# libcurl and nlohmann's JSON for the world table's client, and
# libmicrohttpd, SQLite, libpq and OpenSSL's libcrypto for its server.
LINUX_BUILD_PACKAGES=(g++ cmake make pkg-config liballegro4-dev libvorbis-dev libasound2-dev libfreetype-dev
    libpng-dev fonts-dejavu-core dpkg-dev libcurl4-openssl-dev nlohmann-json3-dev libmicrohttpd-dev
    libsqlite3-dev libpq-dev libssl-dev zlib1g-dev)

# nlohmann/json's notices and licence, for a zip whose program holds it:
# the stanzas of Debian's copyright file that cover its headers.
json_licence() {
    awk 'BEGIN { RS = ""; ORS = "\n\n" } { split($0, line, "\n") }
        line[1] ~ /^(Format|Files: (\*|include\/))/ || line[1] == "License: Expat"' \
        /usr/share/doc/nlohmann-json3-dev/copyright
}
