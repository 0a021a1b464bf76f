#pragma once

#include <functional>
#include <vector>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "widget/test_progress_bar/test_progress_bar.h"

class ArticleWidget;
struct NormalExamServices;
class QVBoxLayout;

// One timed reading test of a normal-exam item on the desktop: a character list, a word list
// or a passage, a 5-second preparation, the timed recording with "提交", then the scoring of
// the recording, which the test provider saves before it puts the result page in this page's
// place. A desktop test runs while the page is open.
class ArticleReadingTestDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    static constexpr int kPrepareSeconds = 5;
    static constexpr int kReadyDelayMs = 200;
    static inline const QString kScoringErrorDialogTag = QStringLiteral("article_test_score_error");

    explicit ArticleReadingTestDesktopPage(ArticleReadingTestDesktopPageArgs args,
                                           const NormalExamServices& services,
                                           QWidget* parent = nullptr);
    ~ArticleReadingTestDesktopPage() override;

    // The submission: scores the recording once, however often it is asked.
    void stopRecording();
    // The back bar: nothing while a submission is scored, else the provider's leave prompt.
    void back();

    // The state and views of the current build, for tests.
    bool ready() const { return ready_; }
    bool submitted() const { return submitted_; }
    // Every pin of the text in reading order, a "#" pin closing each paragraph.
    const DyeWordPinList& flatPins() const { return flatPins_; }
    int testDuration() const { return testDuration_; }
    int submitDelay() const { return submitDelay_; }
    QString titleText() const { return titleText_; }
    QWidget* card() const { return card_; }
    QWidget* textArea() const { return textArea_; }
    QWidget* noteBar() const { return noteBar_; }
    QList<ArticleWidget*> articleWidgets() const;
    TestProgressBar* progressBar() const { return bar_; }

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    std::function<void()> onBack() const override;
    void initStateAsync() override;

private:
    void prepareText();
    void becomeReady();
    void onStateChanged(const ArticleReadingTestModel& previous,
                        const ArticleReadingTestModel& next);
    QWidget* buildTextArea();
    QWidget* buildParagraphs();
    QWidget* buildNoteBar();
    void rebuildBar();
    QCoro::Task<void> scoreSubmission();
    // Scores the evaluated characters into the provider's item and stores the item there.
    void scoreItem(std::vector<TestChar> chars);
    // Where the scored item belongs.
    NormalExamResultTarget resultTarget() const;
    // A failure the speech-error dialog does not cover: told, with a new start of the item.
    void showScoringError();

    const NormalExamServices& services_;
    ArticleReadingTestDesktopPageArgs args_;
    ArticleReadingTestProvider& provider_;
    int64_t listener_ = 0;
    DyeWordPinList flatPins_;
    int testDuration_ = 0;
    int submitDelay_ = 0;
    bool submitted_ = false;
    bool ready_ = false;
    QString titleText_;

    QWidget* card_ = nullptr;
    QVBoxLayout* textHolder_ = nullptr;
    QVBoxLayout* barHolder_ = nullptr;
    QPointer<QWidget> textArea_;
    QPointer<QWidget> noteBar_;
    QPointer<TestProgressBar> bar_;
};
