#!/bin/bash
# Debian's sources of the libraries the page compiles itself (Debian ships them for x86 only):
# Highway, kissfft and mpg123, the versions the native build links. A source list of this
# build's own keeps the machine's apt configuration untouched.
set -euo pipefail
mkdir -p "${1:?usage: fetch-sources.sh DIR}"
dest=$(cd "$1" && pwd)
mkdir -p "$dest/apt/lists/partial" "$dest/apt/sources.list.d"
: > "$dest/apt/sources.list"
cat > "$dest/apt/sources.list.d/debian-src.sources" <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
apt_options=(-o Dir::Etc::SourceList="$dest/apt/sources.list" -o Dir::Etc::SourceParts="$dest/apt/sources.list.d"
             -o Dir::State::Lists="$dest/apt/lists" -o Dir::Cache="$dest/apt/cache")
mkdir -p "$dest/apt/cache/archives/partial"
version_of() {
    case $1 in
    highway) dpkg-query -W -f='${source:Version}' libhwy-dev ;;
    kissfft) dpkg-query -W -f='${source:Version}' libkissfft-dev ;;
    mpg123) dpkg-query -W -f='${source:Version}' libmpg123-dev ;;
    esac
}
have() { compgen -G "$dest/$1-*/" > /dev/null; }
if ! have highway || ! have kissfft || ! have mpg123; then
    apt-get "${apt_options[@]}" update -qq
    cd "$dest"
    for package in highway kissfft mpg123; do
        have "$package" && continue
        # The archive no longer holds every upstream signature its .dsc names (mpg123's): the
        # files are fetched and then unpacked against the .dsc's checksums alone.
        apt-get "${apt_options[@]}" source -qq --download-only "$package=$(version_of "$package")" || true
        dpkg-source --no-check -x "$package"_*.dsc > /dev/null
    done
fi
