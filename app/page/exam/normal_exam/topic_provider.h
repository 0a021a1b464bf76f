#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "entity/ai_paper.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "entity/test_char.h"
#include "entity/test_subject.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "utils/article_paragraphs.h"
#include "widget/text/font_style.h"

struct NormalExamServices;
class ServiceTopicDeductionSources;

// The topic page's state: the topic content, its tips and model essays (one tab each), and the
// running speaking test's view.
struct TopicModel {
    bool isLoading = false;
    bool loadError = false;
    bool isExpandedSetting = false;
    bool isStarTesting = false;
    // An essay tab has been chosen.
    bool isStudyMode = false;
    // The content index of the supervised-study task that opened the page.
    std::optional<int64_t> taskChapterIndex;
    QString title;
    QString tg;
    QStringList zyyd;
    QStringList sltz;
    QStringList titles;
    QStringList tags;
    int64_t currentTabIndex = 0;
    QStringList tabs;
    int64_t currentArticleIndex = 0;
    QStringList mp3Urls;
    QStringList articleString;
    std::vector<ArticleParagraphs> articles;
    std::optional<NormalExamCourseContentEntity> content;
    FontStyleType fontStyleType = FontStyleType::normal;
    // Raised by a restart; the page builds its count-down again.
    int64_t resetTestStatus = 0;
    // The leave prompt is open: the recording is dropped and the page holds its count-down
    // until the answer.
    bool isLeaveAsked = false;
    std::optional<int64_t> taskId;
    // The score of the content's newest stored paper; -1 while it is read.
    std::optional<double> lastScore;
};

// The topic speaking test of the normal exam and the topic's content: the stream recording with
// each 50-second segment transcribed while the learner speaks, the engine's evaluation against
// the transcript, the topic deductions, the result saving; the tips, essays and tabs.
class TopicProvider : public StateNotifier<TopicModel> {
public:
    // The speech-error dialog with its two answers, "退出" and "重试".
    using SpeechErrorDialog =
        std::function<void(std::function<void()> onExit, std::function<void()> onRetry)>;

    static inline const QString kInterruptDialogTag = QStringLiteral("topic_interrupt_dialog");
    static constexpr int kInterruptActionDelayMs = 200;
    static constexpr int kTopicEncode = 100;
    static constexpr int kTopicType = 3;

    explicit TopicProvider(const NormalExamServices& services, TopicModel initial = {});
    ~TopicProvider() override;
    TopicProvider(const TopicProvider&) = delete;
    TopicProvider& operator=(const TopicProvider&) = delete;

    // The topic pages write their view flags into the published state in place.
    using StateNotifier::mutableState;

    // Test seam; the desktop speech-error dialog by default.
    void setSpeechErrorDialog(SpeechErrorDialog dialog);

    const std::shared_ptr<AiPaper>& aiPaper() const { return aiPaper_; }
    const std::shared_ptr<TestSubject>& testSubject() const { return testSubject_; }
    const QString& recordingPath() const { return recordingPath_; }
    // Identifies the model-essay player of the topic pages.
    const QString& audioPlayerKey() const { return audioPlayerKey_; }
    TabController* tabController() const { return tabController_; }
    // The widget the essay tabs' controller lives under; set before the tabs are built.
    void setTickerProvider(QObject* owner) { tickerProvider_ = owner; }

    // --- the speaking test (topic_provider.cpp)
    void startTesting();
    void stopTesting(bool notify);
    // Not awaited: the recording runs until a stop.
    void startRecordAudio();
    // -1 cancels the recording; any other type evaluates it. An evaluation without a usable
    // engine result shows the speech-error dialog, returns to the study view and throws.
    QCoro::Task<std::vector<TestChar>> stopRecordAudio(int type = -1);
    // Scores the item from the evaluated characters; the tip lines.
    QCoro::Task<QStringList> updateSubject(std::vector<TestChar> chars);
    // Saves the paper and shows the result page, or the finish page when the score post goes
    // unanswered. Never fails: a failure is logged.
    QCoro::Task<void> directToResultPage(QString contentId, QString courseId);
    void restartTest();
    // The leave question of a running test.
    void showDeskTopInterruptDialog();
    void clear();

    // --- the content (topic_provider_content_loading.cpp)
    void setCurrentContent(const NormalExamCourseContentEntity& content);
    QCoro::Task<void> loadData(std::optional<int64_t> taskId = std::nullopt,
                               std::optional<int64_t> taskChapterIndex = std::nullopt);
    // "title", "tg", "zyyd" and "sltz" of the tips file; throws when it cannot be read.
    QCoro::Task<QVariantMap> fetchTipsData(QString url);
    void initTabs();
    void initTabController();
    void handleTabChange();
    void changeArticle(int64_t index);
    void jumpToPage(int64_t index);
    void loadArticles();
    QCoro::Task<void> getLastAiPaper();
    void changeCurrentChapter(const NormalExamCourseContentEntity& content);

private:
    void resetTest();
    // Keeps a segment's text by its running number and rebuilds the transcript in that order.
    QCoro::Task<> recordStream(QString path);
    QCoro::Task<> appendSegment(uint64_t recording, QString text, QString segmentPath);
    std::function<QCoro::Task<>(QString, QString)> segmentHandler();
    class RecordingSteps;

    QCoro::Task<std::vector<TestChar>> evaluateRecording(QString path);
    // Returns to the study view and offers the speech-error dialog.
    void failEvaluation(const QString& message);
    QCoro::Task<> loadArticle(uint64_t load, int index, std::optional<QString> textUrl);
    void disposeTabController();
    void later(int delayMs, std::function<void()> step);
    bool isCurrentLoad(uint64_t load) const;

    // The context of the scheduled steps and the guard of the awaited ones.
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();
    const NormalExamServices& services_;
    SpeechErrorDialog speechErrorDialog_;
    std::shared_ptr<AiPaper> aiPaper_;
    std::shared_ptr<TestSubject> testSubject_;
    QString recordingPath_;
    QString audioPlayerKey_;
    QPointer<QObject> tickerProvider_;
    QPointer<TabController> tabController_;
    std::unique_ptr<ServiceTopicDeductionSources> deductionSources_;
    // Raised by each recording and by clear: a segment of an earlier one writes nothing.
    uint64_t recordingGeneration_ = 0;
    std::map<int, QString> segmentTexts_;
    // Set while jumpToPage moves the controller: that move is no tap on a tab.
    bool movingToPage_ = false;
    // Raised by each load and by clear: an overtaken load writes nothing.
    uint64_t loadGeneration_ = 0;
};

// The topic-article list's state: its order, ascending ("正序") from the start.
struct TopicArticleModel {
    bool isAscending = true;
};

class TopicArticleProvider : public StateNotifier<TopicArticleModel> {
public:
    TopicArticleProvider() : StateNotifier(TopicArticleModel{}) {}

    void changeArticleSort(bool isAscending) { setState({isAscending}); }
};

extern const Provider<TopicArticleProvider> topicArticleProvider;

extern const Provider<TopicProvider> topicProvider;
