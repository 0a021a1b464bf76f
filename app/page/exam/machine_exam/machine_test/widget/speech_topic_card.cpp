/*
 * Builds a rounded card with a wrapping title that takes the free width and, when one is given, a
 * mark centred vertically beside it.
 */
#include "page/exam/machine_exam/machine_test/widget/speech_topic_card.h"

#include <QHBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kSpeechTopicCardColor = 0xFFF6F9FB;
constexpr QRgb kSpeechTopicTitleColor = 0xFF203D40;

}  // namespace

QWidget* buildSpeechTopicCard(const QString& title, qreal fontSize, QWidget* mark) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kSpeechTopicCardColor);
    look.borderRadius = BorderRadius::circular(12);
    // The card has no parent yet: the caller has to put it into a layout or otherwise own it. The
    // title and the mark become its children, so they go when it goes.
    auto* card = new DecoratedBox(look);
    auto* inside = new QHBoxLayout(card);
    const int padding = qRound(SizeExtension::setWidth(16));
    inside->setContentsMargins(padding, padding, padding, padding);
    inside->setSpacing(padding);
    CustomText::Options text;
    text.color = QColor::fromRgba(kSpeechTopicTitleColor);
    text.softWrap = true;
    text.ellipsis = false;
    inside->addWidget(
        new CustomText(title, font_config::textStyle(font_config::kNormalWeight, fontSize), text),
        1);
    if (mark) {
        inside->addWidget(mark, 0, Qt::AlignVCenter);
    }
    return card;
}
