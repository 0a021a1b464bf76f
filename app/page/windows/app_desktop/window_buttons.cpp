#include "page/windows/app_desktop/window_buttons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <utility>

#include "config/font_config.h"
#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/dialog_builder/desktop_notice_dialog.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/route/leave_guard.h"
#include "lib_base/widgets/text_view.h"
#include "service/unsaved_results.h"
#include "theme/kx_theme.h"
#include "widget/dialog/unsaved_results_dialogs.h"

namespace {

const QString kExitDialogTag = QStringLiteral("logout_dialog");
// The size of the login window's question, also asked when no close button shows.
constexpr qreal kDefaultExitMessageSize = 14;

// Whether an exit request is asking its questions.
struct ProgramExitRequest {
    bool asking = false;
};

ProgramExitRequest& programExitRequest() {
    return AppContext::current("The exit request").state<ProgramExitRequest>();
}

void closeConfirmedWindow(QWidget& window) {
    if (auto* guard = window.findChild<ExitCloseGuard*>(QString(), Qt::FindDirectChildrenOnly)) {
        guard->letNextCloseThrough();
    }
    WindowCaption::close(&window);
}

QCoro::Task<void> askProgramExit(QPointer<QWidget> window, qreal messageSize,
                                 const AppNavigation& navigation) {
    programExitRequest().asking = true;
    auto asking = openPagesMayLeave(navigation);
    const bool mayLeave = co_await std::move(asking);
    programExitRequest().asking = false;
    if (mayLeave && window) {
        showExitConfirmation(window, messageSize);
    }
}

qreal shownCloseButtonMessageSize(const QWidget& window) {
    for (const CustomCloseButton* button : window.findChildren<CustomCloseButton*>()) {
        if (button->isVisible()) {
            return button->messageSize();
        }
    }
    return kDefaultExitMessageSize;
}

}  // namespace

void showExitConfirmation(QWidget* window, qreal messageSize) {
    const auto closeWindow = [target = QPointer<QWidget>(window ? window->window() : nullptr)] {
        if (target) {
            closeConfirmedWindow(*target);
        }
    };
    // Held results are lost with the program: that question replaces the plain one.
    UnsavedResults& unsaved = appContext().unsavedResults();
    if (unsaved.hasPending()) {
        showUnsavedResultsExitQuestion(unsaved, closeWindow);
        return;
    }
    dismissDialog(kExitDialogTag);
    BaseDialogDesktopOptions options = desktopNoticeOptions(QStringLiteral("提示"));
    options.showBottomAction = true;
    options.positiveLabel = QStringLiteral("退出");
    options.negativeLabel = QStringLiteral("取消");
    options.onConfirm = [closeWindow] {
        dismissDialog(kExitDialogTag);
        closeWindow();
    };
    TextView* message = dialogText(QStringLiteral("确定要退出OravinSonara系统吗？"),
                                   dialogTextStyle(font_config::kNormalWeight, messageSize,
                                                   QColor::fromRgba(KXTheme::kBaseTextColor)));
    DialogOptions dialog;
    dialog.tag = kExitDialogTag;
    showDialogKX(new BaseDialogDesktopBuilder(message, std::move(options)), std::move(dialog));
}

void requestProgramExit(QWidget* window, qreal messageSize) {
    if (programExitRequest().asking) {
        return;
    }
    AppContext& context = appContext();
    context.tasks().start(
        askProgramExit(QPointer<QWidget>(window), messageSize, context.controls().navigation));
}

CustomCloseButton::CustomCloseButton(WindowButtonColors colors, qreal messageSize, QWidget* parent)
    : WindowCaptionButton(
          Icon::close, std::move(colors),
          [this, messageSize] { requestProgramExit(this, messageSize); }, parent),
      messageSize_(messageSize) {}

ExitCloseGuard::ExitCloseGuard(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

bool ExitCloseGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::Close) {
        return false;
    }
    if (std::exchange(letThrough_, false)) {
        return false;
    }
    event->ignore();
    requestProgramExit(&window_, shownCloseButtonMessageSize(window_));
    return true;
}

WindowButtons::WindowButtons(QWidget* parent)
    : QWidget(parent),
      buttonColors_(captionColors(Qt::black, QColor::fromRgbF(0, 0, 0, 0.26),
                                  QColor::fromRgbF(0, 0, 0, 0.38))),
      closeButtonColors_(
          captionColors(Qt::black, QColor(0xD3, 0x2F, 0x2F), QColor(0xB7, 0x1C, 0x1C))) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    minimize_ = new WindowCaptionButton(WindowCaptionButton::Icon::minimize, buttonColors_,
                                        [this] { WindowCaption::minimize(this); });
    close_ = new CustomCloseButton(closeButtonColors_);
    row->addWidget(minimize_);
    row->addWidget(close_);
}

DesktopTitleStates& desktopTitleStates() {
    return AppContext::current("The title-bar states").state<DesktopTitleStates>();
}
