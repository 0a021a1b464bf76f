/*
 * Builds a card from a picture, two centred lines and a button, stacked in one column. The card is
 * returned without a parent, so the caller has to place it in a layout or own it. The callback is
 * moved through to the click wrapper around the button's face, and margins are scaled and then
 * rounded because Qt layouts take whole pixels.
 */
#include "widget/bottom_test_widget.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::sw;

constexpr QRgb kCardColor = 0xFFE8F6F8;

// The text is centred inside its own widget, so it stays in the middle when the column stretches
// that widget to the full width.
CustomText* centredText(const QString& text, const QVariantMap& style, const QColor& color) {
    CustomText::Options look;
    look.color = color;
    look.alignment = Qt::AlignHCenter;
    return new CustomText(text, style, look);
}

QWidget* testButton(std::function<void()> onTest) {
    BoxDecoration look;
    look.color = QColor::fromRgba(KXTheme::kAccentColor);
    // Half the height of 44, which makes the button's ends round.
    look.borderRadius = BorderRadius::circular(22);
    auto* face = new DecoratedBox(look);
    face->setFixedHeight(qRound(sw(44)));
    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        centredText(QStringLiteral("测试评分"),
                    font_config::textStyle(font_config::kMediumWeight, 16), Qt::white),
        0, Qt::AlignCenter);
    CustomClickOptions rounded;
    // Repeats the face's radius for the click wrapper; change the two together.
    rounded.borderRadius = 22;
    QWidget* button = onCustomClick(face, std::move(onTest), rounded);
    // The name goes on the wrapper, so a lookup by name finds the clickable widget and not the
    // face inside it.
    button->setObjectName(QStringLiteral("testButton"));
    return button;
}

}  // namespace

QWidget* bottomTestWidget(std::function<void()> onTest) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kCardColor);
    look.borderRadius = BorderRadius::circular(12);
    auto* card = new DecoratedBox(look);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(qRound(sw(16)), qRound(sw(16)), qRound(sw(16)), qRound(sw(16)));
    column->setSpacing(qRound(sw(6)));
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/normal_exam/hearcourse_img_test.png"), sw(90),
                      sw(60)),
        0, Qt::AlignHCenter);
    column->addWidget(centredText(QStringLiteral("最后一步，测试评分！"),
                                  font_config::textStyle(font_config::kMediumWeight, 16),
                                  QColor::fromRgba(KXTheme::kBaseTextColor)));
    column->addWidget(centredText(QStringLiteral("获取专属你的Sonara成绩报告。"),
                                  font_config::textStyle(font_config::kNormalWeight, 14),
                                  KXTheme::ff203d40With50()));
    // Comes on top of the column's own spacing of 6, leaving 12 before scaling between the last
    // line and the button.
    column->addSpacing(qRound(sw(6)));
    column->addWidget(testButton(std::move(onTest)));
    return card;
}
