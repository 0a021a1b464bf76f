#include "new/pages/login/qr_code_symbol.h"

#include <memory>

#include <QPainter>

#include <qrencode.h>

std::optional<QrCodeSymbol> QrCodeSymbol::encode(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_H), &QRcode_free);
    if (!code) {
        return std::nullopt;
    }
    const int width = code->width;
    std::vector<bool> modules(static_cast<size_t>(width * width));
    for (size_t i = 0; i < modules.size(); ++i) {
        modules[i] = (code->data[i] & 1) != 0;
    }
    return QrCodeSymbol(code->version, width, std::move(modules));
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
