#pragma once

#include <QString>
#include <QtGlobal>

// The rarely used libraries live in modules of their own in data/, each loaded at the first call
// of its one entry: start-up maps none of Qt Charts (and the GL libraries it brings), rlottie,
// libqrencode, gumbo or Qt SVG.
enum class LateEntry { scoreChart, lottieAnimation, qrEncoding, htmlTitle, svgPicture };

// The entry, loading its module first; null when the module or the entry is missing, the reason
// then in the log and in `error`.
QFunctionPointer resolveLateEntry(LateEntry entry, QString* error = nullptr);

template <class Function>
Function lateEntry(LateEntry entry, QString* error = nullptr) {
    return reinterpret_cast<Function>(resolveLateEntry(entry, error));
}
