/*
 * Builds the white strip above a reading test: an arrow image, then one text view holding the red
 * reading order and a grey-toned hint. Both public functions go through topTips() and differ only
 * in the hint.
 */
#include "widget/test_top_tips.h"

#include <QHBoxLayout>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

using SizeExtension::sw;

constexpr QRgb kReadingOrderColor = 0xFFFF5259;
constexpr qreal kTipDesignSize = 11;

class WhiteStrip : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// The strip is returned without a parent, so the caller has to place it in a layout or own it.
QWidget* topTips(const QString& hint) {
    auto* strip = new WhiteStrip;
    // The strip takes the width it is offered but keeps the height its contents ask for.
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(strip);
    SizeConfig& size = SizeConfig::instance();
    row->setContentsMargins(qRound(size.smallerWideWidth(sw(16))), qRound(sw(8)), qRound(sw(16)),
                            qRound(sw(8)));
    row->setSpacing(qRound(size.smallerWideWidth(sw(6))));
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/normal_exam/pctest_ic_arrowhint@2x.png"), sw(27),
                      sw(8)),
        0, Qt::AlignVCenter);
    const qreal fontSize = font_config::textStyle(font_config::kNormalWeight, kTipDesignSize)
                               .value(font_config::kFontSizeKey)
                               .toReal();
    // Size and weight are set once on the outer span; the two children carry only their text and
    // colour.
    TextSpan text;
    text.style.fontSize = fontSize;
    text.style.fontWeight = font_config::kNormalWeight;
    TextSpan order;
    order.text = QStringLiteral("从左至右，逐行朗读");
    order.style.color = QColor::fromRgba(kReadingOrderColor);
    TextSpan rest;
    rest.text = hint;
    rest.style.color = KXTheme::ff203d40With75();
    text.children = {order, rest};
    row->addWidget(new TextView(std::move(text)), 1, Qt::AlignVCenter);
    return strip;
}

}  // namespace

// Each hint starts with two spaces, which separate it from the red text in the same view.
QWidget* normalTestTopTips2(bool mergesPolyphones) {
    return topTips(mergesPolyphones
                       ? QStringLiteral("  多音字测试时合并为一个字，读对任一种音即算正确。")
                       : QStringLiteral("  请在安静的环境下测评，大声清晰朗读能获得更精准的分数!"));
}

QWidget* testTopTips2() {
    return topTips(QStringLiteral("  戴上耳机，大声清晰朗读能获得更精准的分数！"));
}
