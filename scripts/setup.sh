#!/usr/bin/env bash
# Installs every Debian package the build, the tests and a run need. Quick when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold lld-16 pkg-config git python3
  qt6-base-dev qt6-multimedia-dev qt6-websockets-dev qt6-charts-dev qt6-svg-dev
  qt6-webengine-dev qt6-webchannel-dev qt6-tools-dev qcoro-qt6-dev
  nlohmann-json3-dev libpugixml-dev libgumbo-dev libsqlite3-dev libssl-dev
  libcurl4-openssl-dev libboost-dev libboost-stacktrace-dev libopus-dev libmpg123-dev libqrencode-dev librlottie-dev
  golang-github-mozillazg-go-pinyin-dev
  ffmpeg espeak-ng sox jq libgtest-dev libgmock-dev libbenchmark-dev libaubio-dev
  libespeak-ng-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  fonts-noto-cjk xvfb xauth libxcb1-dev dbus-daemon openbox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
