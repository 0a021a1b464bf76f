/*
 * Encodes text with libqrencode and copies the symbol into the caller's QrEncoding, so the
 * library's own memory can be freed on return.
 */
#include <memory>

#include <qrencode.h>

#include "lib_late/qr_encoding.h"

// The module's one entry, resolved through LateEntry::qrEncoding.
extern "C" __attribute__((visibility("default"))) bool encode_qr_symbol(const char* text,
                                                                        QrEncoding* encoding) {
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text, 0, QR_ECLEVEL_H), &QRcode_free);
    if (!code) {
        return false;
    }
    encoding->version = code->version;
    encoding->width = code->width;
    encoding->dark.assign(static_cast<std::size_t>(code->width * code->width), false);
    for (std::size_t i = 0; i < encoding->dark.size(); ++i) {
        // Each byte carries several flags about its module; the lowest bit alone says dark.
        encoding->dark[i] = (code->data[i] & 1) != 0;
    }
    return true;
}
