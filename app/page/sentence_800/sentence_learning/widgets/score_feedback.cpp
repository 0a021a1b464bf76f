/*
 * Turns a raw score into a coloured pill and a matching message. The score is rounded once in the
 * constructor, and the number, the colour and the message are all chosen from that whole value, so
 * they cannot disagree near a limit. The widget is built for one score and has no way to update
 * it.
 */
#include "page/sentence_800/sentence_learning/widgets/score_feedback.h"

#include <QHBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kFeedbackBoxColor = 0xFFF6F9FB;
constexpr QRgb kFeedbackOrange = 0xFFFFA501;
constexpr QRgb kFeedbackRed = 0xFFFF5259;

BoxDecoration feedbackBox() {
    BoxDecoration box;
    box.color = QColor::fromRgba(kFeedbackBoxColor);
    box.borderRadius = BorderRadius::circular(setWidth(8));
    return box;
}

}  // namespace

_ScoreFeedback::_ScoreFeedback(double score, QWidget* parent)
    : DecoratedBox(feedbackBox(), parent), displayed_(displayedScore(score)) {
    BoxDecoration pillLook;
    // Works from the rounded value: 79.5 shows as 80 and gets the accent colour, while 79.4 shows
    // as 79 and gets orange.
    pillLook.color = QColor::fromRgba(_scoreColor(displayed_));
    pillLook.borderRadius = BorderRadius::circular(setWidth(12));
    auto* pill = new DecoratedBox(pillLook);
    auto* pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(setWidthPx(10), setWidthPx(2), setWidthPx(10), setWidthPx(2));
    pillLayout->addWidget(new CustomText(QString::number(displayed_) + QStringLiteral("分"),
                                         font_config::normal16(), QColor(Qt::white)));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(setWidthPx(12), setWidthPx(6), setWidthPx(16), setWidthPx(6));
    layout->setSpacing(setWidthPx(10));
    layout->addWidget(pill, 0, Qt::AlignVCenter);
    layout->addWidget(new CustomText(_message(displayed_), font_config::normal14(),
                                     QColor::fromRgba(KXTheme::kBaseTextColor)),
                      0, Qt::AlignVCenter);
}

int64_t _ScoreFeedback::displayedScore(double score) {
    return dart::roundHalfAwayFromZero(score);
}

// The limits are whole numbers, so "> 89" means 90 and up; 89.5 rounds to 90 and reaches the top
// message.
QString _ScoreFeedback::_message(int64_t displayedScore) {
    if (displayedScore > 89) {
        return QStringLiteral("发音标准，表现出色！");
    }
    if (displayedScore > 79) {
        return QStringLiteral("掌握熟练，继续保持！");
    }
    if (displayedScore > 69) {
        return QStringLiteral("整体良好，细节继续优化！");
    }
    // Tested before the final return, which leaves exactly 60 to 69 for the last message.
    if (displayedScore < 60) {
        return QStringLiteral("基础较弱，继续加强练习！");
    }
    return QStringLiteral("基础一般，多跟读纠音！");
}

// Coarser than the messages: 60 to 79 is one orange band, although it spans two different texts.
QRgb _ScoreFeedback::_scoreColor(int64_t displayedScore) {
    if (displayedScore >= 80) {
        return KXTheme::kAccentColor;
    }
    return displayedScore < 60 ? kFeedbackRed : kFeedbackOrange;
}
