/*
 * Builds the legend as a plain column: a fixed table supplies an icon, a title and an explanation
 * for each mark, and a button that closes the surrounding dialog ends the column. Table rows go
 * through one entry builder, and titles, explanations and the button label share one text helper,
 * so a change there reaches them all. Sizes are design units scaled when the widgets are built.
 */
#include "widget/bottom_sheet/mark_legend_content.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

// The top byte is the alpha, and QColor::fromRgba keeps it: without the leading FF the colour
// would be fully transparent.
constexpr QRgb kLegendContentColor = 0xFF7A8C8E;
constexpr QRgb kLegendDividerColor = 0xFFEEF1F3;
constexpr qreal kLegendButtonHeight = 36;

struct MarkLegendEntry {
    const char* icon;
    const char* title;
    const char* text;
};

// The order here is the order on screen. `icon` is a bare file name that the entry builder appends
// to its asset folder; titles and texts hold Chinese and are therefore decoded as UTF-8.
constexpr MarkLegendEntry kMarkLegend[] = {
    {"hearset_ic_duanju.png", "断句",
     "在播读中，为了表达语句意思，人为的在词语后进行一定程度的停顿。断句如果处理不当，会导致句子的"
     "意思支离破碎，错误的停连甚至会产生歧义。"},
    {"hearset_ic_zhongyin.png", "重音",
     "在播读中为了表达语句意思，揭示语句本质，传达语句目的的需要而加以突出、强调语句中的重点词语称"
     "为"
     "语句的重音，并非“重音既是重读”，重音是需要强调的词语。"},
    {"hearset_ic_biandiao.png", "变调",
     "变调，指汉语的音节在连续发出时，其中有一些音节的调值会受到后面的音调声调的影响，从而发生改变"
     "的"
     "现象。常见变调有“一”“不”“啊”。"},
    {"hearset_ic_typo.png", "易错字", "易错，指你在该文章测试中容易犯错的字词。"},
    {"hearset_ic_400word.png", "400字",
     "在测试中，朗读短文评分范围为选读材料的前400字，超出部分不评分。"},
};

// Layout margins and spacings take whole pixels, so the scaled size is rounded rather than cut
// off.
int legendPx(qreal design) {
    return qRound(setWidth(design));
}

// `wrap` chooses between two looks: explanations break over several lines at a line height of 1.3,
// while titles and the button label stay on one line and end in an ellipsis when too long.
CustomText* legendText(const QString& text, int weight, qreal size, QRgb color, bool wrap) {
    CustomText::Options look;
    look.color = QColor::fromRgba(color);
    look.softWrap = wrap;
    look.ellipsis = !wrap;
    if (wrap) {
        look.height = 1.3;
    }
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

QWidget* markLegendEntry(const MarkLegendEntry& entry) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, legendPx(6), 0, 0);
    column->setSpacing(legendPx(4));
    auto* head = new QHBoxLayout;
    head->setSpacing(legendPx(6));
    head->addWidget(new ImageItem(
        QStringLiteral("assets/image/normal_exam/setting/") + QString::fromLatin1(entry.icon),
        setWidth(17), setWidth(17)));
    // Stretch 1 gives the title the width the icon leaves, so a long title is shortened instead of
    // widening the row.
    head->addWidget(legendText(QString::fromUtf8(entry.title), font_config::kBoldWeight, 14,
                               KXTheme::kBaseTextColor, false),
                    1);
    column->addLayout(head);
    column->addWidget(legendText(QString::fromUtf8(entry.text), font_config::kNormalWeight, 12,
                                 kLegendContentColor, true));
    BoxDecoration line;
    line.color = QColor::fromRgba(kLegendDividerColor);
    auto* divider = new DecoratedBox(line);
    // One pixel on purpose left unscaled, unlike the spacings around it.
    divider->setFixedHeight(1);
    column->addSpacing(legendPx(2));
    column->addWidget(divider);
    return box;
}

// A radius of half the height gives fully round ends: a scaled height of 54 gives 27. The click
// wrapper gets the same radius so that its shape matches the face.
QWidget* understoodButton() {
    const qreal height = setWidth(kLegendButtonHeight);
    BoxDecoration look;
    look.color = QColor::fromRgba(KXTheme::kAccentColor);
    look.borderRadius = BorderRadius::circular(height / 2);
    auto* face = new DecoratedBox(look);
    face->setFixedHeight(qRound(height));
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    CustomText* label =
        legendText(QStringLiteral("知道了"), font_config::kMediumWeight, 15, 0xFFFFFFFF, false);
    label->setObjectName(QStringLiteral("understood"));
    row->addWidget(label, 0, Qt::AlignCenter);
    CustomClickOptions rounded;
    rounded.borderRadius = height / 2;
    // Closing goes by tag, so the button works only when the content is shown in a dialog tagged
    // "mark_explain".
    QWidget* button = onCustomClick(
        face, [] { dismissDialog(QStringLiteral("mark_explain")); }, rounded);
    button->setObjectName(QStringLiteral("understoodButton"));
    return button;
}

}  // namespace

// The widget is returned without a parent; the caller must put it into a dialog or layout that
// takes ownership.
QWidget* specificationSheetContent() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const MarkLegendEntry& entry : kMarkLegend) {
        layout->addWidget(markLegendEntry(entry));
    }
    layout->addSpacing(legendPx(10));
    layout->addWidget(understoodButton());
    return content;
}
