#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "entity/ai_paper.h"
#include "entity/course_test_upload.h"
#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page_builder.h"

class BaseLoadingAnimation;
class KXScrollView;
class QVBoxLayout;
class TrainEngine;

// What the tongue-twister test records, evaluates, warns and refreshes with; the composition
// root fills it with the application's.
struct RklTestServices {
    std::shared_ptr<TrainEngine> engine;
    // The speech-error dialog; each answer closes it first.
    std::function<void(std::function<void()> onExit, std::function<void()> onRetry)>
        showSpeechError;
    // The teacher-task list, after a score post was answered.
    std::function<void()> refreshTasks;
    // The result file of a course test, the marks under the part `resultPart`.
    std::function<nlohmann::ordered_json(const DyeWordPinList& marks, int64_t resultPart)>
        resultFile;
    // Sends the test up; true when the score post was answered.
    std::function<QCoro::Task<bool>(std::shared_ptr<AiPaper> paper, CourseTestUpload upload)>
        upload;
};

// The timed test of one tongue twister: "开始" records the learner reading the text while a
// clock runs to the text's limit, "结束" (or the limit) has the recording evaluated and scored,
// the reading speed counted; the test is uploaded and stored and the result page takes this
// page's place. A desktop test runs from the first start until the page goes.
class _RklTestAiPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    static constexpr int kExitDelayMs = 200;
    static constexpr qreal kSpeechErrorDialogHeight = 220;
    static inline const QString kExitDialogTag = QStringLiteral("rkl_test_exit_dialog");

    _RklTestAiPage(RklTestAiDeskTopPageArgs args, const CoursesServices& courses,
                   RklTestServices services, QWidget* parent = nullptr);
    ~_RklTestAiPage() override;

    // The action button: a stop with evaluation while recording, else a start.
    void tapAction();
    void startRecording();
    // Ends the recording; with `needResult` the recording is evaluated, scored and saved. A
    // stop while an evaluated one waits for the engine or the save is ignored.
    QCoro::Task<void> stopRecording(bool needResult = true);

    int testStatus() const { return testStatus_; }
    int64_t elapsedMs() const { return elapsedMs_; }
    int64_t limitMs() const { return limitMs_; }
    QString timeText() const { return timeText_; }
    const QString& refText() const { return refText_; }
    bool processing() const { return processing_; }
    bool showScrollHint() const { return showScrollHint_; }
    bool isEvaluating() const { return evaluating_; }
    const std::shared_ptr<AiPaper>& aiPaper() const { return aiPaper_; }
    const DyeWordPinList& pins() const { return pins_; }
    // Where the recording of this test is written: the temporary audio folder, "_", the paper
    // id and ".mp3"; empty for a paper id that is no file name.
    QString recordingPath() const;

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    bool isHandleLifecycle() const override { return true; }
    std::function<void()> onBack() const override;
    void initStateAsync() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;

private:
    class RecordingSteps;

    QCoro::Task<void> loadText();
    QCoro::Task<void> initEngine();
    void checkShowHint();
    void startTimer();
    void stopTimer();
    void scheduleTick(uint64_t generation);
    void tick(uint64_t generation);
    // Ends the engine's recording without its evaluation.
    QCoro::Task<void> discardRecording();
    // Scores the recording just stopped, then saves the paper.
    QCoro::Task<void> evaluateRecording();
    // Scores the evaluated characters into the paper and its pins.
    void scoreResult(std::vector<TestChar> chars);
    QCoro::Task<void> saveResult();
    void handleStopRecordingError();
    QCoro::Task<void> showCustomDialog();
    void leave();

    QWidget* buildTextArea();
    QWidget* buildLines();
    QWidget* buildHint();
    QWidget* buildBottomRow();
    QWidget* buildOverlay();
    void refreshBottomRow();
    void refreshOverlay();

    RklTestAiDeskTopPageArgs args_;
    CoursesServices courses_;
    RklTestServices services_;
    int testStatus_ = 0;
    int64_t elapsedMs_ = 0;
    int64_t limitMs_ = 0;
    QString timeText_ = QStringLiteral("00:00.00");
    bool showScrollHint_ = false;
    QString refText_;
    DyeWordPinList pins_;
    std::shared_ptr<AiPaper> aiPaper_;
    bool processing_ = false;
    // The engine records; a stop asks it only then.
    bool recording_ = false;
    // An evaluated stop or its save is under way.
    bool evaluating_ = false;
    bool exitDialogShown_ = false;
    // Moves on at every start and stop of the clock, so the ticks of an old clock fall silent.
    uint64_t timerGeneration_ = 0;

    QPointer<QWidget> card_;
    QPointer<KXScrollView> scroll_;
    QPointer<QWidget> hint_;
    QPointer<QVBoxLayout> bottomHolder_;
    QPointer<QWidget> bottomRow_;
    QPointer<QWidget> overlay_;
    QPointer<BaseLoadingAnimation> processingAnimation_;
};

// The page the study page and the task page open.
class RklTestAiDeskTopPage : public QWidget {
    Q_OBJECT
public:
    RklTestAiDeskTopPage(RklTestAiDeskTopPageArgs args, const CoursesServices& courses,
                         RklTestServices services, QWidget* parent = nullptr);

    _RklTestAiPage* state() const { return state_; }

private:
    _RklTestAiPage* state_;
};

// Registers the page's builder over the given services.
void registerRklTestAiDeskTopPage(const CoursesServices& courses, RklTestServices services);
