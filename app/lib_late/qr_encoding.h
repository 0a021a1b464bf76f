#pragma once

#include <vector>

// The modules of a QR symbol at error-correction level H, its version chosen by the data's
// length: the QR code module's answer.
struct QrEncoding {
    int version = 0;
    int width = 0;
    // Row by row, dark modules true.
    std::vector<bool> dark;
};

// Encodes the zero-terminated bytes `text`; false when they do not fit a symbol.
using QrEncodingEntry = bool (*)(const char* text, QrEncoding* encoding);
