#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the loopback stand-in of its
# services (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/env.sh
source scripts/standin_addresses.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Sonara sonara_standin_services
cd build/bin

# The stand-in's certificate authority and certificate, made here at the first run.
bash ../../scripts/make_standin_certificates.sh "$PWD/standin_certificates"

# The stand-in picks two free ports, plain and TLS, and prints them; every service address
# points at it.
coproc STANDIN {
  exec ./sonara_standin_services --port 0 --tls-cert standin_certificates/server.pem \
    --tls-key standin_certificates/server.key
}
trap 'kill "$STANDIN_PID" 2>/dev/null || true' EXIT
read -r _ port <&"${STANDIN[0]}"
read -r _ tls_port <&"${STANDIN[0]}"
standin_addresses "$port" "$tls_port" "$PWD/standin_certificates/ca.pem"
echo "QR-code login: open http://127.0.0.1:${port}/qr-login in a browser to play the phone's part."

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
