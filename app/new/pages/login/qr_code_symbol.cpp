#include "new/pages/login/qr_code_symbol.h"

#include <QPainter>

#include "lib_late/late_modules.h"
#include "lib_late/qr_encoding.h"

std::optional<QrCodeSymbol> QrCodeSymbol::encode(const QString& text) {
    const auto encodeSymbol = lateEntry<QrEncodingEntry>(LateEntry::qrEncoding);
    QrEncoding encoding;
    if (!encodeSymbol || !encodeSymbol(text.toUtf8().constData(), &encoding)) {
        return std::nullopt;
    }
    return QrCodeSymbol(encoding.version, encoding.width, std::move(encoding.dark));
}

void QrCodeSymbol::paint(QPainter& painter, const QRectF& area) const {
    const qreal module = area.width() / width_;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < width_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (isDark(x, y)) {
                painter.drawRect(
                    QRectF(area.left() + x * module, area.top() + y * module, module, module));
            }
        }
    }
    painter.restore();
}
