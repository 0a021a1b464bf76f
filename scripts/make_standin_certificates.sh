#!/usr/bin/env bash
# Makes, when missing, the certificate authority the program is told to trust for the loopback
# stand-in (ca.pem, ca.key) and the stand-in's server certificate for 127.0.0.1 and localhost
# signed by it (server.pem, server.key), in the folder $1. Every file is the owner's alone.
set -euo pipefail
folder="${1:?usage: make_standin_certificates.sh <folder>}"
umask 077
mkdir -p "$folder"
cd "$folder"
if [ -s ca.pem ] && [ -s ca.key ] && [ -s server.pem ] && [ -s server.key ] &&
  openssl verify -CAfile ca.pem server.pem >/dev/null 2>&1; then
  exit 0
fi
work="$(mktemp -d "$PWD/.certificates.XXXXXX")"
trap 'rm -rf "$work"' EXIT

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 \
  -subj "/CN=Sonara loopback stand-in authority" \
  -addext "basicConstraints=critical,CA:TRUE,pathlen:0" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout "$work/ca.key" -out "$work/ca.pem" 2>/dev/null

openssl req -newkey rsa:2048 -nodes -sha256 -subj "/CN=localhost" \
  -keyout "$work/server.key" -out "$work/server.csr" 2>/dev/null
cat >"$work/server.ext" <<'END'
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
END
openssl x509 -req -sha256 -days 825 -in "$work/server.csr" -CA "$work/ca.pem" \
  -CAkey "$work/ca.key" -CAcreateserial -extfile "$work/server.ext" \
  -out "$work/server.pem" 2>/dev/null
openssl verify -CAfile "$work/ca.pem" "$work/server.pem" >/dev/null

mv -f "$work/ca.pem" "$work/ca.key" "$work/server.pem" "$work/server.key" .
