# Sourced by the run and the desktop walk: points every service address the program uses at the
# loopback stand-in listening on port $1 with plain HTTP and on port $2 with TLS, under the
# certificate authority named by $3, which the program is told to trust.
standin_addresses() {
  local plain="http://127.0.0.1:$1/" base="https://127.0.0.1:$2/"
  export SONARA_EXTRA_CA_FILE="$3"
  export SONARA_API_BASE="$base" SONARA_OTHER_API_BASE="$base"
  # The maker's test server speaks plain HTTP.
  export SONARA_TEST_SERVER_BASE="$plain"
  # The content host serves its files and the bucket's objects at their paths, which begin with
  # "zeltest/" where the app asks for them.
  export SONARA_CONTENT_BASE="$base" SONARA_MAKER_WEB_URL="$base"
  export SONARA_OSS_ENDPOINT="https://127.0.0.1:$2" SONARA_OSS_BUCKET="zeltest"
  export SONARA_CONTENT_BUCKET_BASE="$base"
  # The remote parameters' hosts: the agreement and privacy pages, the web and H5 pages (the QR
  # code's address among them), pictures and media.
  export SONARA_WEB_HOST="$base" SONARA_H5_HOST="$base" SONARA_IMAGE_HOST="$base"
  export SONARA_CONTENT_HOST="$base"
  # Sentence recognition and file transcription for the spoken topic, and the online scoring.
  export SONARA_OSR_ENDPOINT="$base" SONARA_XFYUN_ENDPOINT="$base"
  export SONARA_SOE_SERVICE_URL="https://127.0.0.1:$2"
}
