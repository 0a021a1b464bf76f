#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "lib_audio_record/media_scheduler.h"
#include "page/windows/practice/topic_desktop_page_builder.h"
#include "widget/tips/tips_widget.h"

class DesktopLoadStateView;
struct NormalExamServices;
class QVBoxLayout;
class TestProgressBar;
class TopicArticleDesktopPage;
class TopicProvider;
struct TopicModel;

// The desktop proposition-speaking page of one topic: a study view with the topic's tips and
// model essays, and a timed test of at least one and at most three minutes of free speech. The
// recording, its evaluation, the score and the save are the topic provider's; the page lays out
// the views, times the test and decides what going back does.
class TopicDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    using Arguments = TopicDesktopPageArgs;

    static constexpr int kPrepareSeconds = 1;
    static constexpr int kTestSeconds = 180;
    static constexpr int kShowSubmitSeconds = 63;
    // A talk shorter than this many whole seconds is not submitted.
    static constexpr int kMinimumSpeakingSeconds = 60;

    // `media` runs the test's timers and the essay player and times the talk.
    explicit TopicDesktopPage(Arguments arguments, const NormalExamServices& services,
                              MediaEnvironment media = MediaEnvironment::system(),
                              QWidget* parent = nullptr);
    ~TopicDesktopPage() override;

    const Arguments& arguments() const { return arguments_; }

    // The views of the current build, for a look from outside; none while not shown.
    QWidget* topicPill() const { return topicPill_; }
    TipsWidget* topicTips() const { return topicTips_; }
    TipController& topicTipController() { return topicTipController_; }
    DesktopLoadStateView* loadStateView() const;
    QWidget* studyView() const { return studyView_; }
    QWidget* testView() const { return testView_; }
    QWidget* tipsColumn() const { return tipsColumn_; }
    QWidget* topicPicture() const { return picture_; }
    TopicArticleDesktopPage* articleView() const;
    QWidget* practiceButton() const { return practiceButton_; }
    QWidget* recordLink() const { return recordLink_; }
    TestProgressBar* progressBar() const;
    // 0 until a recording starts.
    qint64 recordStartMs() const { return recordStartMs_.value_or(0); }

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    std::function<void()> onBack() const override;
    void initStateAsync() override;
    void layoutFrame() override;

private:
    // What the page's build depends on; the essays redraw themselves.
    struct BuildKey {
        bool isLoading;
        bool loadError;
        bool isStarTesting;
        QString title;
        QString tg;
        QStringList zyyd;
        QStringList sltz;
        int64_t resetTestStatus;
        bool operator==(const BuildKey&) const = default;
    };
    static BuildKey buildKeyOf(const TopicModel& model);

    void onTopicChanged(const TopicModel& next);
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildContent();
    QWidget* buildStudyView();
    QWidget* buildTestView();
    QWidget* buildTipsColumn(int width, bool testing);
    TestProgressBar* buildProgressBar();
    int testTipsWidth() const;
    void load();
    void back();
    void tapTopicPill();
    void onTopicPicked();
    void startPractice();
    void openRecords();
    void startRecording();
    QCoro::Task<void> submit();

    const NormalExamServices& services_;
    Arguments arguments_;
    MediaEnvironment media_;
    TopicProvider& provider_;
    int64_t listener_ = 0;
    TipController topicTipController_;
    // On the media clock, which the count-down runs on too.
    std::optional<qint64> recordStartMs_;
    std::optional<BuildKey> shownKey_;
    // Set by the first back from a stopped test: the page goes back once.
    bool leaving_ = false;
    bool loadRequested_ = false;

    QVBoxLayout* cardLayout_ = nullptr;
    QPointer<QWidget> header_;
    QPointer<QWidget> content_;
    QPointer<QWidget> topicPill_;
    QPointer<TipsWidget> topicTips_;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<QWidget> studyView_;
    QPointer<QWidget> testView_;
    QPointer<QWidget> tipsColumn_;
    QPointer<QWidget> picture_;
    QPointer<TopicArticleDesktopPage> articleView_;
    QPointer<QWidget> practiceButton_;
    QPointer<QWidget> recordLink_;
    QPointer<TestProgressBar> progressBar_;
};

// Registers the builder the lesson openers use.
void registerTopicDesktopPage(std::shared_ptr<const NormalExamServices> services);
