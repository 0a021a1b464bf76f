#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "new/enums/change_text_size.h"
#include "page/exam/wrong_word_retest/wrong_word_pages_builder.h"
#include "widget/test_page/test_page_parts.h"

class AudioService;
class BottomWidget;
class KXScrollView;
class QVBoxLayout;
class TestProgressBar;
class WrongWordRetestProvider;
struct WrongWordRetestFailure;
struct WrongWordRetestPageModel;

// The retest of a set's remaining words read aloud in one go: the words in bordered cells under
// the tip banner, the prepare prompt and its beep, the 5 s preparation and the timed recording,
// the text-size panel and the scroll hint. The retest logic replaces the page by the result
// page; a test without a usable result offers reading again or leaving.
class WrongWordRetestPage : public BasePageStateFit {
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
    explicit WrongWordRetestPage(WrongWordRetestPageArgs args, AudioService* audioService = nullptr,
                                 QWidget* parent = nullptr);
    ~WrongWordRetestPage() override;

    // Words per row at a text size: 5, 4, 3, 2 from small to extra large.
    static int crossAxisCount(ChangeTextSize size);

    bool isReady() const { return ready_; }
    const ArticleParagraphs& showedParagraph() const { return showedParagraph_; }
    double scrollHintOpacity() const { return overlays_ ? overlays_->scrollHintOpacity() : 0.0; }
    TestProgressBar* progressBar() const;
    KXScrollView* scroller() const { return scroller_; }
    QWidget* words() const { return words_; }
    QWidget* tipBanner() const { return overlays_ ? overlays_->banner() : nullptr; }
    QWidget* sizePanel() const { return overlays_ ? overlays_->sizePanel() : nullptr; }
    QWidget* scrollHint() const { return overlays_ ? overlays_->scrollHint() : nullptr; }

protected:
    bool isHandleLifecycle() const override { return true; }
    void initStateAsync() override;
    QWidget* buildUI() override;
    QString setTitle() const override;
    QWidget* action() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startTest();
    void becomeReady();
    void rebuild();
    void rebuildWords(const WrongWordRetestPageModel& state);
    void rebuildBar();
    void layoutBody();
    void playReadyAudio();
    void playAudio(const QString& asset);
    QCoro::Task<void> loadAudio(QString asset);
    void cancelDelayPlayAudio();
    void _onScroll();
    void getScrollDelay();
    QWidget* resultWidget();
    void showFailure(const WrongWordRetestFailure& failure);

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

    QWidget* body_ = nullptr;
    std::unique_ptr<TestPageOverlays> overlays_;
    KXScrollView* scroller_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> words_;
    int wordsSize_ = -1;
    QPointer<BottomWidget> barHolder_;
    QPointer<TestProgressBar> bar_;
};
