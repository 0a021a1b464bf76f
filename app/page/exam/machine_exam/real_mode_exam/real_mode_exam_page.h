#pragma once

#include <cstdint>

#include <QPointer>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"

struct MockExamServices;
class RealModeExamProvider;
struct RealModeExamModel;

// The exam room: the desktop introduction while the room's status is `intro`, else the landing
// page. The shown child is made anew whenever the room's refresh counter moves; leaving the
// page resets the room.
class RealModeExamPage : public BasePageStateFit {
    Q_OBJECT
public:
    // `media` plays the landing page's recording.
    RealModeExamPage(RealModeExamPageArgs args, const MockExamServices& services,
                     MediaEnvironment media = MediaEnvironment::system(),
                     QWidget* parent = nullptr);
    ~RealModeExamPage() override;

    const RealModeExamPageArgs& args() const { return args_; }
    // The introduction or the landing page now shown.
    QWidget* child() const { return child_; }
    // The back permission: asks the room whether the system back may leave the page now (in
    // a direct examination the room goes back itself and answers false).
    bool mayLeave() const { return canPopOut(); }

protected:
    bool isShowAppBar() const override { return false; }
    bool isFullScreenBody() const override { return true; }
    qreal bottomSafeAreaHeight() const override { return 0; }
    bool isHandleLifecycle() const override { return true; }
    bool canPopOut() const override;
    void onBack() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;
    QWidget* buildUI() override;

private:
    void showChild(const RealModeExamModel& state);

    RealModeExamPageArgs args_;
    const MockExamServices& services_;
    MediaEnvironment media_;
    RealModeExamProvider& provider_;
    int64_t listener_ = 0;
    QWidget* body_ = nullptr;
    QPointer<QWidget> child_;
    bool childIsIntro_ = false;
};
