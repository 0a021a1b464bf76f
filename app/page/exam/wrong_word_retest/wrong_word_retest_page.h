#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "new/enums/change_text_size.h"
#include "widget/test_page/reading_test_page.h"

struct TrainingServices;

class AudioService;
class WrongWordRetestProvider;
struct WrongWordRetestFailure;
struct WrongWordRetestPageModel;

// The retest of a set's remaining words read aloud in one go: the words in bordered cells under
// the tip banner, the prepare prompt and its beep, the 5 s preparation and the timed recording,
// the text-size panel and the scroll hint. The retest logic replaces the page by the result
// page; a test without a usable result offers reading again or leaving.
class WrongWordRetestPage : public ReadingTestPage {
    Q_OBJECT
public:
    static constexpr int kPrepareSeconds = 5;
    static constexpr int kShowSubmitSeconds = 1;
    static constexpr std::chrono::milliseconds kReadyDelay{200};
    static constexpr std::chrono::milliseconds kBeepDelay{4100};
    static constexpr std::chrono::milliseconds kScrollDelay{500};
    static inline const QString kPrepareAsset =
        QStringLiteral("audio/real_mode_exam/test_prepare.mp3");
    static inline const QString kBeepAsset = QStringLiteral("audio/real_mode_exam/du.mp3");
    static inline const QString kFailureDialogTag = QStringLiteral("wrong_word_retest_failure");

    // `audioService` plays the prompts: the context's shared one when null.
    WrongWordRetestPage(const TrainingServices& services, WrongWordRetestPageArgs args,
                        AudioService* audioService = nullptr, QWidget* parent = nullptr);
    ~WrongWordRetestPage() override;

    // Words per row at a text size: 5, 4, 3, 2 from small to extra large.
    static int crossAxisCount(ChangeTextSize size);

    bool isReady() const { return ready_; }
    const ArticleParagraphs& showedParagraph() const { return showedParagraph_; }
    TestProgressBar* progressBar() const;
    QWidget* words() const { return words_; }

protected:
    bool isHandleLifecycle() const override { return true; }
    void initStateAsync() override;
    QWidget* buildUI() override;
    QString setTitle() const override;
    QWidget* action() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;

private:
    void startTest();
    void becomeReady();
    void rebuild();
    void rebuildWords(const WrongWordRetestPageModel& state);
    void rebuildBar();
    void playReadyAudio();
    void playAudio(const QString& asset);
    QCoro::Task<void> loadAudio(QString asset);
    void cancelDelayPlayAudio();
    QWidget* resultWidget();
    void showFailure(const WrongWordRetestFailure& failure);

    const TrainingServices& services_;
    WrongWordRetestPageArgs args_;
    WrongWordRetestProvider& provider_;
    AudioService& audioService_;
    int64_t listener_ = 0;
    ArticleParagraphs showedParagraph_;
    bool ready_ = false;
    bool disposed_ = false;
    AppLifecycleState lastLifecycleState_ = AppLifecycleState::resumed;
    // The pending beep; dropping it cancels the beep.
    std::unique_ptr<QObject> beepTimer_;

    QPointer<QWidget> words_;
    int wordsSize_ = -1;
};
