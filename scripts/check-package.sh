#!/usr/bin/env bash
# Makes the Debian package from a built tree with cpack, checks what it
# holds and its control fields, validates its menu entry, its metainfo file
# and the whole package with the desktop's tools and lintian when they are
# installed, unpacks it and runs the unpacked tolvane-cli, with a width wrap
# through the unpacked helper.
#   bash scripts/check-package.sh BUILD_DIR VERSION [CPACK]
# Exit status 77 (skipped) where the Debian packaging tools are absent.
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
cpack=${3:-cpack}

for tool in dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
arch=$(dpkg --print-architecture)
deb="$work/out/tolvane_${version}_${arch}.deb"
[ -f "$deb" ] || { ls -l "$work/out"; fail "no $deb"; }

# What it installs, and where.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort >"$work/contents"
for path in /usr/bin/tolvane /usr/bin/tolvane-cli /usr/libexec/tolvane/tolvane-cli-layout \
            /usr/share/tolvane/lang/English.lng /usr/share/tolvane/lang/Czech.lng \
            /usr/share/applications/tolvane.desktop /usr/share/icons/hicolor/scalable/apps/tolvane.svg \
            /usr/share/mime/packages/tolvane.xml /usr/share/metainfo/org.tolvane.tolvane.metainfo.xml \
            /usr/share/man/man1/tolvane.1.gz /usr/share/man/man1/tolvane-cli.1.gz \
            /usr/share/bash-completion/completions/tolvane-cli \
            /usr/share/doc/tolvane/copyright /usr/share/doc/tolvane/changelog.gz; do
  grep -qx "$path" "$work/contents" || { cat "$work/contents"; fail "the package lacks $path"; }
done
# The helper is no user's command, and nothing lands outside /usr.
! grep -qx /usr/bin/tolvane-cli-layout "$work/contents" || fail "tolvane-cli-layout in /usr/bin"
! grep -v -e '^/usr$' -e '^/usr/' -e '^/$' -e '^$' "$work/contents" || fail "files outside /usr"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tolvane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) == *"<"*"@"*">" ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Depends) == *libqt6core6* && $(field Depends) == *libqt6widgets6* ]] \
  || fail "Depends, from dpkg-shlibdeps: $(field Depends)"
[[ $(field Recommends) == *libmpv* && $(field Recommends) == *libavformat* ]] \
  || fail "Recommends: $(field Recommends)"
[ "$(field Description | wc -l)" -gt 3 ] || fail "no long description"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
root=$work/root

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/tolvane.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate is not installed: the menu entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.tolvane.tolvane.metainfo.xml" \
    || fail "appstreamcli validate"
else
  echo "appstreamcli is not installed: the metainfo file is not validated"
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" || fail "lintian reports errors"
else
  echo "lintian is not installed: the package is not checked by it"
fi
bash -n "$root/usr/share/bash-completion/completions/tolvane-cli" || fail "the bash completion does not parse"
for page in tolvane tolvane-cli; do
  gzip -t "$root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz"
done

# The unpacked programs run from where they lie: tolvane-cli finds the
# helper in ../libexec/tolvane/, and no build folder is on the search path.
cli=$root/usr/bin/tolvane-cli
out=$(PATH=/usr/bin:/bin "$cli" --version) || fail "tolvane-cli --version"
[ "$out" = "tolvane-cli $version" ] || fail "tolvane-cli --version printed: $out"
# The same wrap as the build's own programs make, which breaks the line.
printf '{25}{100}one two three four five six seven eight nine ten eleven twelve\n' >"$work/film.sub"
wrap() {
  (cd "$work" && PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "$1" wrap --resolution 640x480 film.sub)
}
wrap "$build/bin/tolvane-cli" >"$work/build.out" 2>"$work/build.err" || fail "the build's wrap --resolution"
wrap "$cli" >"$work/unpacked.out" 2>"$work/unpacked.err" \
  || { cat "$work/unpacked.err"; fail "wrap --resolution through the unpacked helper"; }
grep -q '|' "$work/unpacked.out" || fail "wrap --resolution broke no line: $(cat "$work/unpacked.out")"
cmp "$work/build.out" "$work/unpacked.out" || fail "the unpacked wrap differs from the build's"
cmp "$work/build.err" "$work/unpacked.err" || fail "the unpacked wrap reports otherwise: $(cat "$work/unpacked.err")"
echo "package $(basename "$deb") checked: $(wc -l <"$work/contents") paths"
