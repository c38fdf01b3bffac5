#!/usr/bin/env bash
# Obtains Dear ImGui 1.90.1 from Debian's source archive and unpacks it into
# build/third_party/imgui. The archive is taken only if its SHA-256 is the
# pinned one. Nothing under /etc is changed: apt runs with a private source
# list and private state, whose one deb-src entry reuses the address of the
# machine's own configured Debian archive with the suite trixie.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
dest="$root/build/third_party/imgui"
ORIG=imgui_1.90.1+ds.orig.tar.xz
SHA256=ecce377df0f90b292f15dcbd83d438bddc162b2388c881132bde18c787572a1c

if [ -f "$dest/.sha256" ] && [ "$(cat "$dest/.sha256")" = "$SHA256" ]; then
  exit 0
fi

work="$root/build/third_party/apt"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/download" "$work/sources.list.d"

# The first Debian archive address among the machine's own sources
# (deb822 .sources files or one-line .list files), skipping security mirrors.
debian_uri() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '/^URIs:/ { for (i = 2; i <= NF; i++) print $i }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 ~ /^deb(-src)?$/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }' "$f"
  done
}
uri=$(debian_uri | grep -E '/debian/?$' | grep -v -- '-security' | head -n 1 || true)
if [ -z "$uri" ]; then
  echo "fetch-imgui: no Debian archive found in the machine's apt sources" >&2
  exit 1
fi

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
echo "deb-src [signed-by=$keyring] $uri trixie main" >"$work/sources.list"
apt_opts=(
  -o "Dir::Etc::SourceList=$work/sources.list"
  -o "Dir::Etc::SourceParts=$work/sources.list.d"
  -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache=$work/cache"
  -o "APT::Sandbox::User=root"
)
apt-get "${apt_opts[@]}" -qq update
(cd "$work/download" && apt-get "${apt_opts[@]}" -qq source --download-only imgui=1.90.1+ds-1)

archive="$work/download/$ORIG"
actual=$(sha256sum "$archive" | cut -d' ' -f1)
if [ "$actual" != "$SHA256" ]; then
  echo "fetch-imgui: $ORIG has SHA-256 $actual, expected $SHA256; refusing it" >&2
  exit 1
fi

rm -rf "$dest.partial"
mkdir -p "$dest.partial"
tar -xJf "$archive" -C "$dest.partial" --strip-components=1
echo "$SHA256" >"$dest.partial/.sha256"
rm -rf "$dest"
mv "$dest.partial" "$dest"
echo "fetch-imgui: Dear ImGui 1.90.1 unpacked in $dest"
