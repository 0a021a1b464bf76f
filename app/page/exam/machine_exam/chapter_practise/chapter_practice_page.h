#pragma once

#include <cstdint>

#include <QCoroTask>
#include <QPointer>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_page_builder.h"

class ChapterPractiseProvider;
struct MockExamServices;
struct ChapterPracticeModel;

// What the page keeps of its own besides the providers' state.
struct ChapterPractiseState {
    // The frequent-error colouring and its views; kept under "openIncorrect".
    bool openErrors = true;
    // 0: the quick and the full test are offered; 1: the exam-room test.
    int testMode = 0;
};

// Studying one mock paper before sitting it: the paper's four parts coloured with frequent
// errors, its model reading, and the buttons that start a quick, full, single-part or
// exam-room test. The title names the paper and opens the paper picker.
class ChapterPracticePage : public BasePageStateFit {
    Q_OBJECT
public:
    ChapterPracticePage(ChapterPracticePageArgs args, const MockExamServices& services,
                        MediaEnvironment media = MediaEnvironment::system(),
                        QWidget* parent = nullptr);
    ~ChapterPracticePage() override;

    const ChapterPractiseState& practiseState() const { return state_; }
    QString pageTitle() const;
    // The model reading of the paper on show on the content host; empty when the set's
    // province key cannot stand in an address.
    QString modelReadingUrl() const;

    // The header's right control: colouring on or off, saved.
    void toggleOpenErrors();
    void switchTestMode();
    // The exam-room test of the paper on show.
    QCoro::Task<void> startRealModeExam();

protected:
    bool isShowAppBar() const override { return false; }
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    bool isRegional() const;
    QWidget* topHeader();
    QWidget* buildTitleSwitcher();
    QWidget* topBanner();
    QWidget* topInfo();
    QWidget* speechExam();
    QWidget* content();
    QWidget* bottomBar();
    void rebuild();

    ChapterPracticePageArgs args_;
    const MockExamServices& services_;
    MediaEnvironment media_;
    ChapterPractiseProvider& provider_;
    ChapterPractiseState state_;
    int64_t chapterListener_ = 0;
    int64_t examListener_ = 0;
    QPointer<QWidget> root_;
    QPointer<QWidget> header_;
    QPointer<KXScrollView> scroll_;
    QPointer<QWidget> bottom_;
    QString bottomKey_;
};
