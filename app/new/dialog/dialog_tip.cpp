#include "new/dialog/dialog_tip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "lib_base/dialog/dialog_util.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "new/route/navigator.h"
#include "new/route/navigator_keys.h"

namespace {

QWidget* dialogTipButton(const QString& label, QRgb fill, QRgb textColor,
                         std::function<void()> onTap) {
    BoxDecoration look;
    look.color = QColor::fromRgba(fill);
    look.borderRadius = BorderRadius::circular(20);
    auto* box = new DecoratedBox(look);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(24, 9, 24, 9);
    layout->addWidget(
        dialogText(label, dialogTextStyle(500, 15, QColor::fromRgba(textColor)), Qt::AlignCenter));
    return new TapTarget(box, std::move(onTap));
}

}  // namespace

DialogTip::DialogTip(DialogTipOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("DialogTip"));
    setFixedWidth(320);
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(12);
    auto* box = new DecoratedBox(white, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    column->addWidget(dialogText(options_.title, dialogTextStyle(700, 17, QColor(0x20, 0x3D, 0x40)),
                                 Qt::AlignCenter));
    column->addWidget(dialogText(
        options_.text, dialogTextStyle(400, 14, QColor::fromRgba(0x80203D40)), Qt::AlignCenter));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    if (!options_.leftLabel.isEmpty()) {
        row->addWidget(
            dialogTipButton(options_.leftLabel, 0xFFF6F9FB, 0xFF203D40, [this] { tapLeft(); }), 1);
    }
    row->addWidget(
        dialogTipButton(options_.rightLabel, 0xFF2BC5D6, 0xFFFFFFFF, [this] { tapRight(); }), 1);
    column->addSpacing(8);
    column->addLayout(row);
}

void DialogTip::tapLeft() {
    // The action may end this dialog's page; keep it past the close.
    const std::function<void()> action = options_.onLeft;
    dismiss();
    if (action) {
        action();
    }
}

void DialogTip::tapRight() {
    const std::function<void()> action = options_.onRight;
    if (action) {
        action();
    }
}

QFuture<void> DialogTip::show(DialogTipOptions options) {
    return DialogUtil::showDialogWidget(new DialogTip(std::move(options))).then([](QVariant) {});
}

void DialogTip::dismiss() {
    if (Navigator* root = navigatorKey().currentState()) {
        root->pop();
    }
}
