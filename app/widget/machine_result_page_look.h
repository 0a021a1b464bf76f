#pragma once

#include <QColor>
#include <QString>

#include "config/size_extension.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

// What the sections of the mobile result page share: design lengths in pixels, the colours that
// carry meaning, and the section title.
namespace machine_result_page_look {

inline constexpr QRgb kAccent = 0xFF2BC5D6;
inline constexpr QRgb kText = 0xFF203D40;
inline constexpr QRgb kLightBox = 0xFFF6F9FB;

inline QColor color(QRgb rgb, qreal opacity = 1) {
    QColor made = QColor::fromRgba(rgb);
    made.setAlphaF(made.alphaF() * opacity);
    return made;
}

// A section's title: weight 600, size 16.
inline CustomText* sectionTitle(const QString& text) {
    return machine_result_text::text(text, 16, color(kText), {.weight = 600});
}

}  // namespace machine_result_page_look

class ImageItem;

namespace machine_result_page_look {

// A box whose picture, stretched over all of it with rounded corners, lies behind its layout.
class PictureCard : public QWidget {
public:
    PictureCard(const QString& picture, qreal designRadius, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageItem* picture_;
};

}  // namespace machine_result_page_look
