/*
 * Asks a question in a modal dialog and turns the way it closes into an optional bool. show()
 * creates the dialog, hands it to DialogUtil and suspends on the future it gets back. A tap on the
 * confirm, cancel or close control goes through answer(), which pops the route with a QVariant.
 * That value resumes show(), where a valid one becomes true or false and an invalid one becomes
 * none.
 */
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/dialog/main_action.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

constexpr qreal kConfirmDialogWidth = 320;
constexpr qreal kConfirmDialogRadius = 3;
constexpr qreal kConfirmDialogPadding = 24;
constexpr qreal kConfirmDialogCloseSize = 24;
constexpr qreal kConfirmDialogButtonHeight = 32;
constexpr qreal kConfirmDialogButtonMinWidth = 80;

}  // namespace

_DialogButton::_DialogButton(const QString& text, QColor textColor, QColor fillColor,
                             QColor borderColor, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    // The unrounded height gives the radius while the box takes the rounded one. Half of the 32
    // units, 16, turns the short sides into half circles.
    const qreal height = setWidth(kConfirmDialogButtonHeight);
    BoxDecoration look;
    look.color = fillColor;
    look.borderColor = borderColor;
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(height / 2);
    auto* box = new DecoratedBox(look);
    box->setFixedHeight(qRound(height));
    box->setMinimumWidth(setWidthPx(kConfirmDialogButtonMinWidth));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    row->addWidget(
        new CustomText(text, font_config::textStyle(font_config::kNormalWeight, 14), textColor), 0,
        Qt::AlignCenter);
    CustomClickOptions options;
    options.borderRadius = height / 2;
    // The returned widget wraps the box and receives the taps, so it is this one, not the box,
    // that goes into the layout and out through tapArea().
    tapArea_ = onCustomClick(box, std::move(onTap), options);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tapArea_);
}

SentenceConfirmDialog::SentenceConfirmDialog(const QString& title, const QString& content,
                                             const QString& confirmText,
                                             const std::optional<QString>& cancelText,
                                             bool dangerConfirm, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sentenceConfirmDialog"));
    auto* panel = sentenceCardBox(kConfirmDialogRadius);
    panel->setFixedWidth(setWidthPx(kConfirmDialogWidth));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    const int padding = setWidthPx(kConfirmDialogPadding);
    auto* column = new QVBoxLayout(panel);
    // Leaves 20 units under the buttons: the padding of 24 less 4.
    column->setContentsMargins(0, 0, 0, padding - setWidthPx(4));
    column->setSpacing(0);

    // The close icon sits in the corner, above the title's line.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(padding, setWidthPx(8), setWidthPx(8), 0);
    header->setSpacing(setWidthPx(4));
    auto* titleColumn = new QVBoxLayout;
    // Puts the title 8 + 12 = 20 units below the panel's top, while the close icon beside it
    // starts at 8.
    titleColumn->setContentsMargins(0, setWidthPx(12), 0, 0);
    CustomText::Options titleOptions;
    // A long title wraps instead of being cut. The panel has a fixed width but no fixed height, so
    // it grows downwards with the lines.
    titleOptions.softWrap = true;
    titleOptions.ellipsis = false;
    titleColumn->addWidget(new CustomText(
        title, font_config::textStyle(font_config::kMediumWeight, 16), titleOptions));
    header->addLayout(titleColumn, 1);
    const qreal closeSize = setWidth(kConfirmDialogCloseSize);
    // The invalid QVariant is what sets this answer apart from the cancel button's false.
    closeButton_ =
        onCustomClick(new ImageItem(QStringLiteral("assets/image/dialog/common_ic_popupclose.png"),
                                    closeSize, closeSize),
                      [this] { answer(QVariant()); });
    // Lets Esc take the same path as a tap here, so it too ends in an invalid result.
    markDismissAction(closeButton_);
    header->addWidget(closeButton_, 0, Qt::AlignTop);
    column->addLayout(header);

    CustomText::Options contentOptions;
    contentOptions.color = KXTheme::ff203d40With75();
    contentOptions.softWrap = true;
    contentOptions.ellipsis = false;
    contentOptions.height = 1.5;
    auto* message = new CustomText(content, font_config::textStyle(font_config::kNormalWeight, 14),
                                   contentOptions);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(padding, setWidthPx(12), padding, 0);
    body->addWidget(message);
    column->addLayout(body);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(padding, padding, padding, 0);
    buttons->setSpacing(setWidthPx(12));
    buttons->addStretch(1);
    // Only a missing text gives the one-button form and leaves cancelButton_ null; an empty string
    // still makes a button.
    if (cancelText) {
        cancelButton_ =
            new _DialogButton(*cancelText, QColor::fromRgba(KXTheme::kBaseTextColor), Qt::white,
                              QColor::fromRgba(kCancelBorderColor), [this] { answer(false); });
        buttons->addWidget(cancelButton_);
    }
    // One colour serves as fill and border, so the confirm button shows no outline yet keeps the
    // same size as the bordered cancel button.
    const QColor confirmFill = QColor::fromRgba(dangerConfirm ? kDangerColor : kConfirmColor);
    confirmButton_ = new _DialogButton(confirmText, Qt::white, confirmFill, confirmFill,
                                       [this] { answer(true); });
    buttons->addWidget(confirmButton_);
    column->addLayout(buttons);
}

// The strings are taken by value because the coroutine needs them after its caller's arguments may
// be gone. `context` is read only before the wait, so the page may disappear while the dialog is
// open.
QCoro::Task<std::optional<bool>> SentenceConfirmDialog::show(QWidget* context, QString confirmText,
                                                             QString content, QString title,
                                                             std::optional<QString> cancelText,
                                                             bool dangerConfirm) {
    if (!context) {
        co_return std::nullopt;
    }
    QFuture<QVariant> closed = DialogUtil::showDialogWidget(
        new SentenceConfirmDialog(title, content, confirmText, cancelText, dangerConfirm));
    const QVariant result = co_await closed;
    // This test has to come before toBool(), which gives false for an invalid QVariant too:
    // without it, closing the dialog would look like pressing cancel.
    if (!result.isValid()) {
        co_return std::nullopt;
    }
    co_return result.toBool();
}

// The one way out for all the controls; the value given here is the one show() receives.
void SentenceConfirmDialog::answer(const QVariant& result) {
    // Only while on top: a second tap during the closing must not pop the page below.
    Route::popIfCurrent(this, result);
}
