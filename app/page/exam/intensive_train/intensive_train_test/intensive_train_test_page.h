#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "database/train_types.h"
#include "entity/ad_train_add_teacher_entity.h"
#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/animation/clocked_animation.h"
#include "new/base/page_builders/intensive_train_test_page_builder.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_page_views.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"

struct TrainingServices;

class BasicTrainTestRing;
class QProgressBar;
class QVBoxLayout;

// The sheets the page opens: the application's, or a test's.
struct IntensiveTrainTestPageSheets {
    std::function<void(const QString& feedWord, std::function<void()> onDismiss)> showFeedback;
    std::function<void(AdTrainAddTeacherEntity entry, std::function<void()> onClose)>
        showConsultTeacher;

    // The feedback and consult sheets of the running application.
    static IntensiveTrainTestPageSheets application(const TrainingServices& services);
};

// The phone-layout screen of a continued intensive run: the progress bar, the card with the count,
// collect, the polyphone badge, the word and the action of the word's step, the pause control
// under it, and "报错" in the title bar. The run is the provider's; the page shows its state,
// hands it the taps and the players' ends, pauses it while a sheet or the quit question is open
// and drops a recording when the window is minimised or hidden.
class IntensiveTrainTestPage : public BasePageStateFit, public IntensiveTrainPageViews {
    Q_OBJECT
public:
    static constexpr int kResultRingSeconds = 4;
    static constexpr int kPrepareMs = 1500;
    static constexpr int kPulseMs = 2000;

    // `media` plays the page's audio and times its rings.
    IntensiveTrainTestPage(const TrainingServices& services, IntensiveTrainTestPageArgs args,
                           MediaEnvironment media = MediaEnvironment::system(),
                           QWidget* parent = nullptr);
    IntensiveTrainTestPage(const TrainingServices& services, IntensiveTrainTestPageArgs args,
                           MediaEnvironment media, IntensiveTrainTestPageSheets sheets,
                           QWidget* parent = nullptr);
    ~IntensiveTrainTestPage() override;

    // The filled part of the progress bar: (index + 1) / count within 0..1; 0 without words.
    static double progressOf(const IntensiveTrainTestModel& state);
    // The syllable of character `index`: the display pinyin, the erhua "r" split off as its own
    // syllable when the word has 儿 and more characters than syllables.
    static QString syllableOf(TestWord& word, int index);
    // The texts of the error tip before the consult link, in order.
    static QStringList errorTipTexts(const TestWord& word);
    // Whether the error tip offers the consult-teacher link.
    static bool offersConsultation(const TestWord& word);

    // The views of the current build beyond the shared ones, for tests; null while not shown.
    QProgressBar* progressBar() const { return progressBar_; }
    QWidget* errorReportButton() const { return errorReport_; }
    QWidget* consultLink() const { return consultLink_; }
    QWidget* consultArrow() const { return consultArrow_; }
    BasicTrainTestRing* recordingRing() const { return recordingRing_; }
    ClockedAnimation& prepareAnimation() { return prepareAnimation_; }
    ClockedAnimation& processingAnimation() { return processingAnimation_; }

    // The back control and the system back.
    void onBack() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;

protected:
    bool isHandleLifecycle() const override { return true; }
    void initStateAsync() override;
    QWidget* buildUI() override;
    QWidget* action() override;
    QColor backgroundColor() const override;

private:
    void onStateChanged(const IntensiveTrainTestModel& previous,
                        const IntensiveTrainTestModel& next);
    void followStatus(TrainStatus next);
    void rebuild();
    void rebuildCard();
    void rebuildAction() override;
    QString actionKey(const IntensiveTrainTestModel& state) const;
    QWidget* buildCount(const IntensiveTrainTestModel& state);
    QWidget* buildRing(TrainStatus status);
    QWidget* buildErrorTip(const TestWord& word);
    void showWrongFeedbackSheet();
    void showMyConsultTeacherBottomSheet();
    void resumeRun();

    const TrainingServices& services_;
    IntensiveTrainTestPageArgs args_;
    MediaEnvironment media_;
    IntensiveTrainTestPageSheets sheets_;
    int64_t listener_ = 0;
    ClockedAnimation prepareAnimation_;
    ClockedAnimation processingAnimation_;
    AppLifecycleState lastLifecycleState_ = AppLifecycleState::resumed;
    // A pause came since the last resume, so the word must start again.
    bool pausedSinceResume_ = false;

    QProgressBar* progressBar_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* countHolder_ = nullptr;
    QPointer<QWidget> count_;
    QPointer<QWidget> errorReport_;
    QPointer<QWidget> consultLink_;
    QPointer<QWidget> consultArrow_;
    QPointer<BasicTrainTestRing> recordingRing_;
    QString actionKey_;
};
