#!/usr/bin/env bash
# Builds the Debian package from a copy of the tree in build/package and checks it: lintian (no errors),
# and the desktop entries and metainfo as installed by the package. Skips, saying why, where the tools are
# missing (scripts/install-deps.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/package"

missing=()
for tool in dpkg-buildpackage dh lintian fakeroot desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "package: SKIPPED, missing tools: ${missing[*]} (run scripts/install-deps.sh)"
    exit 0
fi

# The package is built from the files of the tree (tracked, or new and not ignored), never from a build
# folder, and its results stay under build/.
rm -rf "$out"
mkdir -p "$out/src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$out/src"
# The copy compiles through the same cache as the tree (paths hashed relative to the copy).
CCACHE_BASEDIR="$out/src"
# shellcheck source=ccache-env.sh
source "$root/scripts/ccache-env.sh"
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=2${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" dpkg-buildpackage -b -us -uc)

changes=$(ls "$out"/orvantrix-control_*.changes)
deb=$(ls "$out"/orvantrix-control_*.deb)
echo "package: lintian $changes"
lintian --fail-on error --info "$changes"

unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
echo "package: $deb built and checked"
