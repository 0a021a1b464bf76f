#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the loopback stand-in of its
# services (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/env.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Sonara sonara_standin_services
cd build/bin

# The stand-in picks a free port and prints it; every service address points at it.
coproc STANDIN { exec ./sonara_standin_services --port 0; }
trap 'kill "$STANDIN_PID" 2>/dev/null || true' EXIT
read -r _ port <&"${STANDIN[0]}"
base="http://127.0.0.1:${port}/"
export SONARA_API_BASE="$base" SONARA_OTHER_API_BASE="$base" SONARA_TEST_SERVER_BASE="$base"
# The content host serves its files and the bucket's objects at their paths, which begin with
# "zeltest/" where the app asks for them.
export SONARA_CONTENT_BASE="$base" SONARA_MAKER_WEB_URL="$base"
export SONARA_OSS_ENDPOINT="http://127.0.0.1:${port}" SONARA_OSS_BUCKET="zeltest"
export SONARA_CONTENT_BUCKET_BASE="$base"
# The remote parameters' hosts: the agreement and privacy pages, the web and H5 pages (the QR
# code's address among them), pictures and media.
export SONARA_WEB_HOST="$base" SONARA_H5_HOST="$base" SONARA_IMAGE_HOST="$base"
export SONARA_CONTENT_HOST="$base"
# Sentence recognition and file transcription for the spoken topic, and the online scoring.
export SONARA_OSR_ENDPOINT="$base" SONARA_XFYUN_ENDPOINT="$base"
export SONARA_SOE_SERVICE_URL="http://127.0.0.1:${port}"
echo "QR-code login: open ${base}qr-login in a browser to play the phone's part."

# Without a capture device the recorder reads a short clip of our own, spoken by espeak-ng.
if [ -z "${SONARA_AUDIO_INPUT_WAV:-}" ] && ! compgen -G "/dev/snd/pcmC*c" >/dev/null; then
  clip="$PWD/audio_input_clip.wav"
  if [ ! -s "$clip" ]; then
    espeak-ng -v cmn-latn-pinyin -w "$clip.spoken.wav" "ni3 hao3"
    sox "$clip.spoken.wav" -r 16000 -c 1 -b 16 -e signed-integer "$clip"
    rm -f "$clip.spoken.wav"
  fi
  export SONARA_AUDIO_INPUT_WAV="$clip"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  ./Sonara "$@"
else
  xvfb-run -a -s "-screen 0 1280x800x24" ./Sonara "$@"
fi
