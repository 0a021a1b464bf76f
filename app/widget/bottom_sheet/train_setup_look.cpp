/*
 * Makes the small pieces the setup panels share: labels, pictures, the outlined box, the sideways
 * strip and the check mark. Sizes come in logical pixels and are scaled here, through setWidth for
 * pictures and corner radii and through setWidthPx for widget geometry.
 */
#include "widget/bottom_sheet/train_setup_look.h"

#include <QScrollArea>

#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

const QString kTrainSetupNoWordsMessage =
    QStringLiteral("当前训练范围暂无可训练的字词，请更换范围");

CustomText* trainSetupLabel(const QString& text, const QVariantMap& style, const QColor& color,
                            Qt::Alignment alignment, const QString& family) {
    CustomText::Options look;
    look.color = color;
    look.alignment = alignment;
    look.fontFamily = family;
    auto* label = new CustomText(text, style, look);
    // As high as its line, so that a row centres it.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QWidget* trainSetupPicture(const QString& source, qreal size) {
    return new ImageItem(source, setWidth(size), setWidth(size));
}

BoxDecoration trainSetupOutlinedLook(const QColor& border, qreal radius) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = border;
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(radius));
    return look;
}

QScrollArea* trainSetupSidewaysScroll(QWidget* strip, qreal height) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the strip grow to the width of the viewport when its content is narrower.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(setWidthPx(height));
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership of the strip and turns on its background filling, so the
    // call that turns filling off must come after this one.
    scroll->setWidget(strip);
    strip->setAutoFillBackground(false);
    return scroll;
}

QWidget* trainSetupCheckMark(const QString& source, qreal size, QWidget* parent) {
    auto* mark = new ImageItem(source, setWidth(size), setWidth(size), parent);
    // Clicks pass through to the card or tile beneath the mark.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sized at once, so that a caller can place the mark by hand from its width and height.
    mark->resize(setWidthPx(size), setWidthPx(size));
    return mark;
}
