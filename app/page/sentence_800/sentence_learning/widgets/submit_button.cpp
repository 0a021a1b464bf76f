/*
 * Draws a pill-shaped submit button whose colour and text follow two flags. The constructor builds
 * the face inside a click area and then applies the first state through setState(), which later
 * changes also use. The submitting flag is shared with the click area through a notifier.
 */
#include "page/sentence_800/sentence_learning/widgets/submit_button.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kSubmitWidth = 160;
constexpr qreal kSubmitHeight = 48;
constexpr qreal kSubmitRadius = 24;
constexpr qreal kSubmitFadedOpacity = 0.35;

}  // namespace

_SubmitButton::_SubmitButton(bool submitting, bool enabled, std::function<void()> onTap,
                             QWidget* parent)
    : QWidget(parent),
      face_(new DecoratedBox),
      label_(new CustomText(QString(), font_config::normal18(), QColor(Qt::white))) {
    face_->setFixedSize(qRound(setWidth(kSubmitWidth)), qRound(setWidth(kSubmitHeight)));
    auto* centre = new QVBoxLayout(face_);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(label_, 0, Qt::AlignCenter);
    CustomClickOptions click;
    click.borderRadius = setWidth(kSubmitRadius);
    // The click area keeps this address, so the notifier has to live as long as the button does.
    click.disabledNotifier = &submitting_;
    tapArea_ = onCustomClick(face_, std::move(onTap), click);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tapArea_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes last because it writes to the face and the label created above.
    setState(submitting, enabled);
}

void _SubmitButton::setState(bool submitting, bool enabled) {
    // Only submitting reaches the notifier; the enabled flag just selects the colour.
    submitting_.set(submitting);
    BoxDecoration look;
    look.borderRadius = BorderRadius::circular(setWidth(kSubmitRadius));
    // Submitting takes precedence, so the grey look appears whatever the enabled flag says.
    if (submitting) {
        look.color = KXTheme::ff203d40With25();
    } else if (enabled) {
        look.color = QColor::fromRgba(KXTheme::kAccentColor);
    } else {
        look.color = KXTheme::withOpacity(KXTheme::kAccentColor, kSubmitFadedOpacity);
    }
    face_->setDecoration(look);
    // Editing a copy of the current span changes the words and keeps the font and colour.
    TextSpan span = label_->span();
    span.text = submitting ? QStringLiteral("提交中...") : QStringLiteral("提交");
    label_->setSpan(std::move(span));
}

QString _SubmitButton::text() const {
    return label_->span().text;
}

QColor _SubmitButton::background() const {
    return face_->decoration().color;
}
