#pragma once

#include <cstdint>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/windows/exam/page/chapter_practice_desk_top_page_builder.h"
#include "page/windows/exam/widget/chapter_practice_desk_sections.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/tips/tips_widget.h"

class ChapterPractiseProvider;
class ChapterPracticeDeskTopPage;
class TaskSet;
struct MockExamServices;

// The desktop page's state lives in its own namespace: the mobile practice page has a state of
// the same name.
namespace chapter_practice_desk_top {

// Practising one default or regional paper on the desktop: the paper picker and the
// frequent-error switch on top, the four parts with their frequent errors, the model reading
// floating over the panel and the exam-room test of this paper.
class ChapterPractiseState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    ChapterPractiseState(const ChapterPracticeDeskTopPage& page, TaskSet& tasks,
                         MediaEnvironment media, QWidget* parent = nullptr);
    ~ChapterPractiseState() override;

    bool showFrequentWrong() const { return showFrequentWrong_; }
    // The pill's text for the paper on show.
    QString paperName() const;
    // The paper's model reading on the content host; empty when no address can be made.
    QString modelAudioUrl() const;

    // The header's switch: flips the frequent errors and keeps the choice.
    void toggleFrequentWrong();
    // Loads the practised paper into the exam and, once it is there, opens the exam room on it.
    QCoro::Task<void> startRealModeExam();

    TipController& tooltipController() { return tooltipController_; }
    // The views of the current build, for tests.
    MachineResultAudioDesktopPlayer* modelAudioPlayer() const { return player_; }
    ChapterPracticeDeskPanel* panel() const { return panel_; }

protected:
    QWidget* buildUI() override;
    QWidget* buildFloatButton() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    bool isRegional() const;
    void rebuild();
    QWidget* content();
    QWidget* header();
    QWidget* topInfo();
    QWidget* speechExam();
    QWidget* modelAudioBar(const QString& url);

    const ChapterPracticeDeskTopPage& page_;
    TaskSet& tasks_;
    MediaEnvironment media_;
    ChapterPractiseProvider& provider_;
    bool showFrequentWrong_ = true;
    TipController tooltipController_;
    int64_t practiceListener_ = 0;
    int64_t examListener_ = 0;
    QPointer<ChapterPracticeDeskPanel> panel_;
    QPointer<KXScrollView> scroll_;
    QPointer<MachineResultAudioDesktopPlayer> player_;
    QString playerUrl_;
};

}  // namespace chapter_practice_desk_top

// The desktop chapter practice page: its arguments and its state. Closing it disposes the state
// first and then forgets the practised regional set.
class ChapterPracticeDeskTopPage : public QWidget {
    Q_OBJECT
public:
    ChapterPracticeDeskTopPage(ChapterPracticeDeskTopPageArgs args,
                               const MockExamServices& services,
                               MediaEnvironment media = MediaEnvironment::system(),
                               QWidget* parent = nullptr);
    ~ChapterPracticeDeskTopPage() override;

    int chapterIndex() const { return args_.chapterIndex; }
    const QString& region() const { return args_.region; }
    int version() const { return args_.version; }
    void setVersion(int version) { args_.version = version; }

    chapter_practice_desk_top::ChapterPractiseState* state() const { return state_; }

private:
    ChapterPracticeDeskTopPageArgs args_;
    chapter_practice_desk_top::ChapterPractiseState* state_;
};
