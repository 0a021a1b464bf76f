/*
 * Gives the exam room its desktop side by passing each request on to the global mock test, the
 * recorder, the dialog layer, the tab bar, the navigation helper or the window channel. The room
 * object holds only a reference to the services, so the test's state stays in its provider. Tips
 * go through showTip, which turns the tip into dialog options, wraps both callbacks so that the
 * dialog closes first, and takes its body from buildRealModeExamTipContent.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_room.h"

#include <utility>

#include <QColor>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/vodu_vodez.h"
#include "lib_audio_record/record_utils.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "platform_channel/window_controls_platform_channel.h"
#include "widget/text/custom_text.h"

namespace {

// The tips share this one tag, so a button can close its dialog without holding a pointer to it.
const QString kRealModeTipTag = QStringLiteral("real_mode_exam_tip");
constexpr qreal kRealModeTipIconSize = 48;

class DesktopRealModeExamRoom : public RealModeExamRoom {
public:
    explicit DesktopRealModeExamRoom(const MockExamServices& services) : services_(services) {}

    void setInterruptExam(bool interrupt) override { test().setInterruptExam(interrupt); }
    QCoro::Task<void> stopPartRecording() override {
        co_await test().stopRecording(MachineTestStopOptions{});
    }
    QCoro::Task<void> stopStreamRecording() override { co_await services_.recorder().stopRecord(); }
    QCoro::Task<void> restartExam() override { co_await test().restartExam(); }

    void showTip(const RealModeExamTip& tip, std::function<void()> onConfirm,
                 std::function<void()> onCancel) override {
        BaseDialogOptions options;
        options.showGradientColor = false;
        options.title = QString();
        options.width = tip.width;
        options.positiveLabel = tip.positiveLabel;
        options.negativeLabel = tip.negativeLabel;
        options.escapeConfirms = tip.escapeConfirms;
        // Closing comes first because the action may open another tip under the same tag; a
        // dismissal after it could take the new one down.
        options.onConfirm = [onConfirm = std::move(onConfirm)] {
            dismissDialog(kRealModeTipTag);
            if (onConfirm) {
                onConfirm();
            }
        };
        options.onCancel = [onCancel = std::move(onCancel)] {
            dismissDialog(kRealModeTipTag);
            if (onCancel) {
                onCancel();
            }
        };
        DialogOptions shown;
        shown.tag = kRealModeTipTag;
        showDialogKX(new BaseDialogBuilder(buildRealModeExamTipContent(tip), tip.actionType,
                                           tip.height, std::move(options)),
                     shown);
    }
    void showDesktopTabBar() override { desktopShellCalls().hindTab(false); }
    void leavePage() override { ones().back(); }
    void setWindowLandSpace(std::function<void()> refresh) override {
        // Without the host's channels there is no window to turn; the page still refreshes.
        if (runtime::BinaryMessenger* messenger = services_.messenger) {
            WindowControlsPlatformChannel::setWindowLandSpace(*messenger, refresh);
        } else if (refresh) {
            // The test on the line above matters: calling an empty std::function throws.
            refresh();
        }
    }

private:
    // Looked up on each call instead of being kept as a member.
    static MachineTestProvider& test() {
        return globalProvider().readNotifier(machineTestProvider);
    }

    // Held by reference only, so the services must outlive the room and every shared pointer to
    // it.
    const MockExamServices& services_;
};

}  // namespace

std::shared_ptr<RealModeExamRoom> desktopRealModeExamRoom(const MockExamServices& services) {
    return std::make_shared<DesktopRealModeExamRoom>(services);
}

// The widget comes back without a parent, so the caller takes it over; the icon and the text
// become its children through the layout.
QWidget* buildRealModeExamTipContent(const RealModeExamTip& tip) {
    using SizeExtension::setWidth;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The cast drops the fraction, so a scaled spacing of 13.8 becomes 13.
    column->setSpacing(static_cast<int>(setWidth(12)));
    column->addWidget(
        new ImageItem(tip.icon, setWidth(kRealModeTipIconSize), setWidth(kRealModeTipIconSize)), 0,
        Qt::AlignHCenter);
    CustomText::Options look;
    look.color = QColor::fromRgba(0xFF203D40);
    look.alignment = Qt::AlignHCenter;
    look.softWrap = true;
    column->addWidget(new CustomText(tip.message, font_config::normal13(), look));
    return content;
}
