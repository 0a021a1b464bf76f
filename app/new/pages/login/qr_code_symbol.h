#pragma once

#include <optional>
#include <vector>

#include <QRectF>
#include <QString>

class QPainter;

// The modules of a QR symbol at error-correction level H, its version chosen by the data's
// length; dark modules are true.
class QrCodeSymbol {
public:
    // None when the text does not fit a symbol.
    static std::optional<QrCodeSymbol> encode(const QString& text);

    int width() const { return width_; }
    int version() const { return version_; }
    bool isDark(int x, int y) const { return modules_[static_cast<size_t>(y * width_ + x)]; }

    // Square black modules filling `area`, no margin of its own; the background stays as it is.
    void paint(QPainter& painter, const QRectF& area) const;

private:
    QrCodeSymbol(int version, int width, std::vector<bool> modules)
        : version_(version), width_(width), modules_(std::move(modules)) {}

    int version_;
    int width_;
    std::vector<bool> modules_;
};
