/*
 * Builds the head row of a sheet from three parts side by side: a leading view, a one-line title
 * and a close button. SheetHead wraps each content widget in a part whose width follows from its
 * flex share, so the title stays in place whatever the other two ask for. The head paints its own
 * background. The close button reaches the page stack through ones() and needs no link to the
 * sheet it sits in.
 */
#include "lib_base/sheet/persistent_header.h"

#include <QHBoxLayout>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

// Sizes before scaling; each is scaled where it is used.
constexpr qreal kSheetHeadDefaultHeight = 60;
constexpr qreal kSheetHeadLeadingBox = 52;
constexpr qreal kSheetHeadCloseBox = 44;
constexpr qreal kSheetHeadTitleSize = 16;

QWidget* sheetHeadTitle(const QString& text) {
    TextSpan span;
    span.text = text;
    span.style.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    span.style.fontWeight = font_config::kMediumWeight;
    // The size is read back from the shared text style for 16 rather than used raw, so the title
    // follows that style.
    span.style.fontSize = font_config::textStyle(font_config::kMediumWeight, kSheetHeadTitleSize)
                              .value(font_config::kFontSizeKey)
                              .toReal();
    TextViewOptions options;
    options.alignment = Qt::AlignCenter;
    options.maxLines = 1;
    options.overflow = TextOverflow::ellipsis;
    return new TextView(std::move(span), options);
}

// Fills the leading part when the caller gives no view, so that addPart has a widget to place.
QWidget* emptyLeadingBox() {
    auto* box = new QWidget;
    const int side = qRound(SizeExtension::setWidth(kSheetHeadLeadingBox));
    box->setFixedSize(side, side);
    return box;
}

}  // namespace

SheetHead::SheetHead(PersistentHeaderOptions options, QWidget* parent)
    : QWidget(parent), background_(options.backgroundColor.value_or(Qt::white)) {
    // A height given by the caller is taken as it is; only the default of 60 is scaled.
    setFixedHeight(
        qRound(options.headHeight.value_or(SizeExtension::setWidth(kSheetHeadDefaultHeight))));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QList<int> shares = flexShares(options.headFlexList);
    leading_ = addPart(row, options.headLeading ? options.headLeading : emptyLeadingBox(),
                       Qt::AlignLeft | Qt::AlignVCenter, shares[0]);
    title_ = addPart(row, sheetHeadTitle(options.headTitle), Qt::AlignCenter, shares[1]);
    close_ = addPart(row, persistent_header::clearWidget(), Qt::AlignRight | Qt::AlignVCenter,
                     shares[2]);
}

// The result has exactly three entries, which the constructor relies on when it indexes 0 to 2.
// Shares of 1, 2, 1 split a head 400 wide into 100, 200 and 100; a list of two is dropped for 1,
// 1, 1.
QList<int> SheetHead::flexShares(const QList<int>& headFlexList) {
    return headFlexList.size() == 3 ? headFlexList : QList<int>{1, 1, 1};
}

QWidget* SheetHead::addPart(QHBoxLayout* row, QWidget* content, Qt::Alignment alignment,
                            int share) {
    auto* part = new QWidget;
    // The part's width comes from its share alone, whatever its content asks for.
    part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    // Horizontally centred content is stretched over the whole part, so the title gets the full
    // width to centre or elide its text in. Left or right aligned content keeps its own width at
    // that edge. AlignCenter includes AlignHCenter, so only the title takes the first path.
    const bool fillsWidth = alignment & Qt::AlignHCenter;
    layout->addWidget(content, fillsWidth ? 1 : 0, fillsWidth ? Qt::AlignVCenter : alignment);
    row->addWidget(part, share);
    return part;
}

void SheetHead::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), background_);
}

SheetHead* persistent_header::persistentHeader(PersistentHeaderOptions options) {
    return new SheetHead(std::move(options));
}

QWidget* persistent_header::clearWidget() {
    auto* box = new QWidget;
    const int side = qRound(SizeExtension::setWidth(kSheetHeadCloseBox));
    box->setFixedSize(side, side);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_popupclose1.png"),
                      ImageItem::Options{}),
        0, Qt::AlignCenter);
    // The widget returned by onClick is the one to place and the one that carries the object name,
    // not the inner box.
    QWidget* tap = onClick(box, [] { ones().back(); });
    tap->setObjectName(QStringLiteral("sheetClose"));
    return tap;
}
