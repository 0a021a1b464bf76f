#!/bin/sh
# Makes the stand-in content host's QR code of the consult-teacher offer: libqrencode encodes a
# made-up contact address, the modules are written as a greyscale picture (8 pixels a module,
# a quiet zone of 4) and ffmpeg turns it into a PNG. Run again after changing the text; the
# result is committed.
set -eu
root="$(dirname "$0")/.."
folder="$root/standins/services/data/content/zel/consult"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$folder"

cat > "$work/qr.c" <<'CODE'
#include <qrencode.h>
#include <stdio.h>

int main(int argc, char** argv) {
    QRcode* code = QRcode_encodeString(argv[1], 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) {
        return 1;
    }
    const int scale = 8, quiet = 4, side = (code->width + 2 * quiet) * scale;
    printf("P5\n%d %d\n255\n", side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int mx = x / scale - quiet, my = y / scale - quiet;
            const int dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                             (code->data[my * code->width + mx] & 1);
            putchar(dark ? 0 : 255);
        }
    }
    QRcode_free(code);
    return 0;
}
CODE
cc -o "$work/qr" "$work/qr.c" -lqrencode
"$work/qr" "https://consult.kavro.example/teacher/12345678" > "$work/qr.pgm"
ffmpeg -v error -y -i "$work/qr.pgm" -pix_fmt gray -fflags +bitexact "$folder/teacher_qr.png"
