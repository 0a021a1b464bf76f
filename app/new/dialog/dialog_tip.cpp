/*
 * Builds a white card with an optional picture, a title, a text and a row of one or two buttons,
 * then handles the taps and the count-down. The constructor lays everything out from options_ and,
 * for a positive countdown, sets remaining_ and books the first tick. Each tick lowers remaining_,
 * whose listener rewrites the confirm label, and the tick that reaches 0 calls dismiss() instead
 * of booking another. Cancelling closes first and then runs its action; confirming only runs its
 * action, which has to call dismiss() itself if the dialog is to go.
 */
#include "new/dialog/dialog_tip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/delay_scheduler.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

// Two buttons and the separator of 1 make the card 135 + 1 + 135 = 271 wide.
constexpr int kDialogTipButtonWidth = 135;
constexpr int kDialogTipButtonHeight = 44;
constexpr QRgb kDialogTipLine = 0xFFE9EDEE;

// The card is as wide as two buttons and their separator.
constexpr int kDialogTipCardWidth = 2 * kDialogTipButtonWidth + 1;

// The box has a fixed size, so a long label cannot widen the button. The caller gets the TapTarget
// around the box, not the box itself.
QWidget* dialogTipButton(TextView* label, const BoxDecoration& look, int width,
                         std::function<void()> onTap) {
    auto* box = new DecoratedBox(look);
    box->setFixedSize(width, kDialogTipButtonHeight);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(label);
    return new TapTarget(box, std::move(onTap));
}

QWidget* dialogTipLine(int width, int height) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kDialogTipLine);
    auto* line = new DecoratedBox(look);
    line->setFixedSize(width, height);
    return line;
}

}  // namespace

// `options` is moved into options_ first, so the body must read options_ and not the parameter.
DialogTip::DialogTip(DialogTipOptions options, DelayScheduler* scheduler, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      scheduler_(scheduler ? *scheduler : DelayScheduler::system()) {
    setObjectName(QStringLiteral("DialogTip"));
    const bool color = options_.buttonType == TipButtonType::color;
    const qreal radius = options_.radius;
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(radius);
    auto* box = new DecoratedBox(white, this);
    box->setFixedWidth(kDialogTipCardWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(50, 0, 50, 0);
    outer->addWidget(box, 0, Qt::AlignHCenter);

    auto* column = new QVBoxLayout(box);
    // The bottom margin is 0 so that the button row ends at the card's lower edge.
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(12);
    // An empty image adds no widget at all, so no gap of 12 is left above the title.
    if (!options_.image.isEmpty()) {
        column->addWidget(new ImageItem(options_.image, options_.imageWidth, options_.imageHeight),
                          0, Qt::AlignHCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(24, 0, 24, 0);
    texts->setSpacing(12);
    texts->addWidget(dialogText(options_.title,
                                dialogTextStyle(700, 17, QColor::fromRgba(KXTheme::kBaseTextColor)),
                                Qt::AlignCenter));
    // fromRgba keeps the alpha byte, here 0x80 or 128 of 255, which makes the colour about half
    // transparent; constructing a QColor from the same number would drop it.
    texts->addWidget(dialogText(options_.content,
                                dialogTextStyle(400, 14, QColor::fromRgba(0x80203D40)),
                                options_.contentAlign));
    column->addLayout(texts);
    column->addSpacing(8);
    if (color) {
        column->addWidget(dialogTipLine(kDialogTipCardWidth, 1), 0, Qt::AlignHCenter);
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    const bool hasCancel = options_.cancelText.has_value();
    if (hasCancel) {
        BoxDecoration look;
        look.color = Qt::white;
        // Rounds only the lower left corner, with the card's own radius; a square corner would
        // stick out past the card.
        look.borderRadius = {0, 0, 0, radius};
        cancelButton_ = dialogTipButton(
            dialogText(*options_.cancelText, dialogTextStyle(400, 15, QColor::fromRgba(0x80203D40)),
                       Qt::AlignCenter),
            look, kDialogTipButtonWidth, [this] { tapCancel(); });
        cancelButton_->setObjectName(QStringLiteral("dialog_tip_cancel"));
        row->addWidget(cancelButton_, 0, Qt::AlignVCenter);
        row->addWidget(dialogTipLine(1, color ? kDialogTipButtonHeight : 24), 0, Qt::AlignVCenter);
    }
    BoxDecoration confirmLook;
    confirmLook.color = color ? options_.confirmColor : QColor(Qt::white);
    // The third value is the lower right corner and the fourth the lower left, which this button
    // rounds only when no cancel button stands to its left.
    confirmLook.borderRadius = {0, 0, radius, hasCancel ? 0 : radius};
    confirmView_ = dialogText(
        confirmLabel(),
        dialogTextStyle(500, 15,
                        color ? QColor(Qt::white) : QColor::fromRgba(KXTheme::kAccentColor)),
        Qt::AlignCenter);
    // Alone, the confirm button spans the card.
    confirmButton_ = dialogTipButton(confirmView_, confirmLook,
                                     hasCancel ? kDialogTipButtonWidth : kDialogTipCardWidth,
                                     [this] { tapConfirm(); });
    confirmButton_->setObjectName(QStringLiteral("dialog_tip_confirm"));
    markMainAction(confirmButton_);
    row->addWidget(confirmButton_, 0, Qt::AlignVCenter);
    row->addStretch();
    column->addLayout(row);

    // Registered before the set() below so that the starting number reaches the label too: with
    // "OK" and a countdown of 3 the label is built as "OK" and then becomes "OK(3)". Only the text
    // of the copied span changes, so the style stays.
    remaining_.ever(this, [this](const int&) {
        TextSpan span = confirmView_->span();
        span.text = confirmLabel();
        confirmView_->setSpan(std::move(span));
    });
    if (options_.countdown > 0) {
        remaining_.set(options_.countdown);
        scheduler_.schedule(std::chrono::seconds(1), this, [this] { tick(); });
    }
}

QString DialogTip::confirmLabel() const {
    if (remaining_.value() >= 1) {
        return options_.confirmText + u'(' + QString::number(remaining_.value()) + u')';
    }
    return options_.confirmText;
}

// A countdown of 3 leaves 2, 1 and 0 after its three ticks; the third sets the label back to the
// plain text, closes and returns before another tick is booked.
void DialogTip::tick() {
    remaining_.set(remaining_.value() - 1);
    if (remaining_.value() < 1) {
        dismiss();
        return;
    }
    scheduler_.schedule(std::chrono::seconds(1), this, [this] { tick(); });
}

void DialogTip::tapCancel() {
    // The action may end this dialog's page; keep it past the close.
    const std::function<void()> action = options_.onCancel;
    dismiss();
    // Calling an empty std::function throws, so a missing action is skipped.
    if (action) {
        action();
    }
}

void DialogTip::tapConfirm() {
    // Copied because the action may close the dialog, and options_ with it, while it is still
    // running. Without an action the tap does nothing and the dialog stays open.
    const std::function<void()> action = options_.onConfirm;
    if (action) {
        action();
    }
}

QFuture<void> DialogTip::show(DialogTipOptions options) {
    return DialogUtil::showDialogWidget(new DialogTip(std::move(options))).then([](QVariant) {});
}

void DialogTip::dismiss() {
    DialogUtil::close();
}
