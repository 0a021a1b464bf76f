/*
 * Runs the confirm step of an account dialog and puts its content into the desktop dialog frame. A
 * press of the confirm button calls startConfirm(), which sets busy_ and starts runConfirm() as a
 * task; that awaits the subclass's confirm() and clears busy_ afterwards. The button's callback
 * and the task hold the content through a QPointer, since the dialog can close while either still
 * exists.
 */
#include "page/windows/app_desktop/account_dialog.h"

#include <exception>

#include <QPointer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"

namespace {

constexpr qreal kAccountDialogWidth = 356;
constexpr qreal kAccountLabelSize = 11;

}  // namespace

AccountDialogContent::AccountDialogContent(QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(qRound(SizeExtension::setWidth(6)));
}

void AccountDialogContent::startConfirm() {
    if (busy_) {
        return;
    }
    // Set before the task starts, so that a second press finds it even while the first is waiting.
    busy_ = true;
    appContext().tasks().start(runConfirm(QPointer<AccountDialogContent>(this)));
}

QCoro::Task<void> AccountDialogContent::runConfirm(QPointer<AccountDialogContent> dialog) {
    try {
        co_await dialog->confirm();
    } catch (const std::exception& error) {
        // A failed confirm is logged and goes no further; the code below then clears busy_, so the
        // user can press again.
        clog(QStringLiteral("account dialog confirm error: ") + QString::fromUtf8(error.what()));
    }
    // A successful confirm closes the dialog, so the content may be gone by now. The function is
    // static and reaches it only through the pointer, which is then null.
    if (dialog) {
        dialog->busy_ = false;
    }
}

void AccountDialogContent::addLabel(const QString& text) {
    column_->addWidget(dialogText(text,
                                  dialogTextStyle(font_config::kNormalWeight, kAccountLabelSize,
                                                  QColor::fromRgba(KXTheme::kBaseTextColor)),
                                  Qt::AlignLeft, 1));
}

// The controller is handed back through `controller` for the subclass to read the text from; it is
// a child of this widget and goes away with it.
LoginInput* AccountDialogContent::addField(LoginInput::Options options,
                                           TextEditingController** controller) {
    *controller = new TextEditingController(this);
    auto* field = new LoginInput(std::move(options), *controller);
    column_->addWidget(field);
    return field;
}

void showAccountDialog(AccountDialogContent* content, const QString& title, const QString& tag,
                       bool validated) {
    BaseDialogDesktopOptions options;
    options.title = title;
    options.width = SizeExtension::setWidth(kAccountDialogWidth);
    options.showBottomAction = true;
    options.enableValidation = validated;
    // A validated dialog starts with the button disabled, and only the signal connected below
    // enables it.
    options.confirmEnabled = !validated;
    options.onConfirm = [dialog = QPointer<AccountDialogContent>(content)] {
        if (dialog) {
            dialog->startConfirm();
        }
    };
    auto* frame = new BaseDialogDesktopBuilder(content, std::move(options));
    if (validated) {
        // An enabled state emitted before this connection, for example in the content's
        // constructor, doesn't reach the button.
        QObject::connect(content, &AccountDialogContent::confirmEnabledChanged, frame,
                         &BaseDialogDesktopBuilder::setConfirmEnabled);
    }
    DialogOptions dialog;
    dialog.tag = tag;
    showDialogKX(frame, std::move(dialog));
}
