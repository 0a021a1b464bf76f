# Sourced by the run and the desktop walk: points every service address the program uses at the
# loopback stand-in listening on port $1.
standin_addresses() {
  local base="http://127.0.0.1:$1/"
  export SONARA_API_BASE="$base" SONARA_OTHER_API_BASE="$base" SONARA_TEST_SERVER_BASE="$base"
  # The content host serves its files and the bucket's objects at their paths, which begin with
  # "zeltest/" where the app asks for them.
  export SONARA_CONTENT_BASE="$base" SONARA_MAKER_WEB_URL="$base"
  export SONARA_OSS_ENDPOINT="http://127.0.0.1:$1" SONARA_OSS_BUCKET="zeltest"
  export SONARA_CONTENT_BUCKET_BASE="$base"
  # The remote parameters' hosts: the agreement and privacy pages, the web and H5 pages (the QR
  # code's address among them), pictures and media.
  export SONARA_WEB_HOST="$base" SONARA_H5_HOST="$base" SONARA_IMAGE_HOST="$base"
  export SONARA_CONTENT_HOST="$base"
  # Sentence recognition and file transcription for the spoken topic, and the online scoring.
  export SONARA_OSR_ENDPOINT="$base" SONARA_XFYUN_ENDPOINT="$base"
  export SONARA_SOE_SERVICE_URL="http://127.0.0.1:$1"
}
