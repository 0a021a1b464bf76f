/*
 * Shows the words of a wrong-word retest, plays the prompts and lets the progress bar drive the
 * recording. startTest hands the set to the provider and, after a short delay, becomeReady builds
 * the bar and the words and starts the prompts. From then on the provider leads: a state change
 * calls rebuild, a failure calls showFailure, which offers leaving or a fresh startTest. The page
 * owns neither the provider nor the audio service, yet it clears the one and disposes the other
 * when it closes.
 */
#include "page/exam/wrong_word_retest/wrong_word_retest_page.h"

#include <exception>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/base_audio_service.h"
#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "framework/global_providers.h"
#include "framework/shared_views.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/wrong_word_retest/wrong_word_retest_provider.h"
#include "utils/audio_volume_utils.h"
#include "utils/clog.h"
#include "widget/test_page/test_page_parts.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/article_widget.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kRetestPageEvenRow = 0xFF00A1B3;

}  // namespace

// Without an audio service the shared instance is used. The listener ignores the states it is
// given, since rebuild reads the current one from the provider.
WrongWordRetestPage::WrongWordRetestPage(const TrainingServices& services,
                                         WrongWordRetestPageArgs args, AudioService* audioService,
                                         QWidget* parent)
    : ReadingTestPage(services.delays, parent),
      services_(services),
      args_(std::move(args)),
      provider_(globalProvider().readNotifier(wrongWordRetestProvider)),
      audioService_(audioService ? *audioService : AudioService::instance()) {
    listener_ = provider_.addListener(
        [this](const WrongWordRetestPageModel&, const WrongWordRetestPageModel&) { rebuild(); });
    provider_.setFailureListener(
        this, [this](const WrongWordRetestFailure& failure) { showFailure(failure); });
}

// The listeners go first, so that nothing the provider reports while it is cleared reaches a page
// that is being destroyed. The disposal runs in the services' task set because it has to outlast
// this object.
WrongWordRetestPage::~WrongWordRetestPage() {
    provider_.removeListener(listener_);
    provider_.removeFailureListener(this);
    dismissDialog(kFailureDialogTag);
    provider_.clear();
    disposed_ = true;
    services_.tasks.start(audioService_.dispose());
    cancelDelayPlayAudio();
}

// Larger text gets fewer columns, from 5 down to 2. The last return covers a value outside the
// enum and equals the normal size.
int WrongWordRetestPage::crossAxisCount(ChangeTextSize size) {
    switch (size) {
        case ChangeTextSize::small:
            return 5;
        case ChangeTextSize::normal:
            return 4;
        case ChangeTextSize::large:
            return 3;
        case ChangeTextSize::extraLarge:
            return 2;
    }
    return 4;
}

void WrongWordRetestPage::initStateAsync() {
    followScrollBar();
    startTest();
}

// The words of the display copy and a new test, then the prompts and the bar 200 ms later.
void WrongWordRetestPage::startTest() {
    DelayScheduler& scheduler = services_.delays;
    // The provider must have its data before becomeReady runs, because rebuildBar reads the
    // recording time from the provider's state.
    scheduler.schedule(std::chrono::milliseconds(0), this, [this] {
        showedParagraph_ = WrongWordRetestProvider::getProcessedParagraph(args_.paragraphs);
        provider_.initData(args_.textType, args_.paragraphs, args_.wrongWord, args_.from);
    });
    scheduler.schedule(kReadyDelay, this, [this] { becomeReady(); });
}

void WrongWordRetestPage::becomeReady() {
    // Set before rebuild, since rebuildWords does nothing while the page is not ready.
    ready_ = true;
    // Matches no text size, so the next rebuild replaces words that an earlier attempt left, even
    // at the same size.
    wordsSize_ = -1;
    rebuildBar();
    rebuild();
    playReadyAudio();
    services_.tasks.start(AudioVolumeUtils::checkLowVolume());
}

QString WrongWordRetestPage::setTitle() const {
    return QStringLiteral("读多音节词语");
}

QWidget* WrongWordRetestPage::action() {
    const bool open = provider_.state().isShowChangeTextSize;
    ImageItem::Options picture;
    picture.width = setWidth(44);
    picture.height = setWidth(44);
    auto* target = new TapTarget(
        new ImageItem(open ? QStringLiteral("assets/image/exam/actionbar_ic_fontsize_selected.png")
                           : QStringLiteral("assets/image/exam/actionbar_ic_fontsize.png"),
                      picture),
        [this] { provider_.switchChangeTextSize(); });
    target->setObjectName(QStringLiteral("textSizeButton"));
    return target;
}

QWidget* WrongWordRetestPage::buildUI() {
    QWidget* body = buildFrame([this] { provider_.closeTopTipBanner(); },
                               [this](ChangeTextSize option) { provider_.changeTextSize(option); },
                               [this] { provider_.switchChangeTextSize(); }, kScrollDelay);
    // Changes that came before the frame existed were skipped by rebuild; this call catches up
    // with them.
    rebuild();
    return body;
}

void WrongWordRetestPage::rebuild() {
    if (!body_) {
        return;
    }
    const WrongWordRetestPageModel& state = provider_.state();
    overlays_->banner()->setVisible(state.isShowTopTipBanner);
    rebuildWords(state);
    overlays_->showSizeSelect(state.isShowChangeTextSize, state.selectedTextSize);
    refreshAppBar();
    layoutBody();
    followScrollAfter(kScrollDelay);
}

// Builds the grids anew only when the text size changed or becomeReady asked for it, so closing
// the banner, for example, leaves the words alone.
void WrongWordRetestPage::rebuildWords(const WrongWordRetestPageModel& state) {
    const int size = static_cast<int>(state.selectedTextSize);
    if (!ready_ || (words_ && size == wordsSize_)) {
        return;
    }
    wordsSize_ = size;
    if (words_) {
        // deleteLater waits for the event loop. Hiding the old words now takes them out of the
        // layout at once, so old and new never show together.
        words_->hide();
        words_->deleteLater();
    }
    auto* words = new QWidget();
    words->setObjectName(QStringLiteral("retestWords"));
    auto* box = new QVBoxLayout(words);
    const int side = qRound(setWidth(16));
    box->setContentsMargins(side, side, side, 0);
    box->setSpacing(0);
    // Text types 0 and 1 are laid out word by word without extra row spacing; other types get a
    // spacing of 3.
    const bool wordByWord = args_.textType == 0 || args_.textType == 1;
    for (const ArticleParagraph& paragraph : showedParagraph_) {
        ArticleWidget::Options grid;
        grid.lineContentEntity = paragraph;
        grid.isShowPy = false;
        grid.isShowBorder = true;
        grid.follow = false;
        grid.selectedTextSize = state.selectedTextSize;
        grid.crossAxisCount = crossAxisCount(state.selectedTextSize);
        grid.evenRowTextColor = QColor::fromRgba(kRetestPageEvenRow);
        grid.isWordWord = wordByWord;
        grid.runSpacing = wordByWord ? 0 : 3;
        box->addWidget(new ArticleWidget(std::move(grid)));
    }
    box->addSpacing(qRound(setWidth(70)));
    column_->insertWidget(0, words);
    // Adds the stretch once. The first insertion into an empty column gives a count of 1; the next
    // finds the new words, the old ones awaiting deletion and the stretch, which is 3.
    if (column_->count() == 1) {
        column_->addStretch(1);
    }
    words_ = words;
}

// Drops the old bar first, so a repeated test starts with a fresh countdown. The bar's callbacks
// hold the page weakly and do nothing once it is gone.
void WrongWordRetestPage::rebuildBar() {
    dropBar();
    QPointer<WrongWordRetestPage> self(this);
    TestProgressBar::Options options;
    options.recordingVolume = services_.controls.recordingVolume;
    options.showSubmitDuration = kShowSubmitSeconds;
    options.resultWidget = resultWidget();
    options.onTimeSpend = [](int seconds) {
        clog(QStringLiteral("onTimeSpend: ") + QString::number(seconds));
    };
    auto* bar = new TestProgressBar(
        [self] {
            if (self) {
                self->provider_.startRecording(self->args_.refText, 1);
            }
        },
        [self] {
            if (self) {
                self->services_.tasks.start(self->provider_.stopRecording());
            }
        },
        kPrepareSeconds, provider_.state().testDuration, std::move(options));
    bar->setObjectName(QStringLiteral("retestProgressBar"));
    bar_ = bar;
    barHolder_ = bottomWidget(bar, body_);
    barHolder_->show();
}

QWidget* WrongWordRetestPage::resultWidget() {
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sharedViews().scoringDots(), 0, Qt::AlignCenter);
    clog(QStringLiteral("resultWidget rebuild : false"));
    return box;
}

TestProgressBar* WrongWordRetestPage::progressBar() const {
    return bar_;
}

// Stops the bar before the dialog opens, so that it does not run on behind it. A failure that
// cannot be retried gets the single-action layout, where confirming leaves the page just as
// cancelling does.
void WrongWordRetestPage::showFailure(const WrongWordRetestFailure& failure) {
    if (bar_) {
        bar_->stop();
    }
    QPointer<WrongWordRetestPage> self(this);
    BaseDialogOptions options;
    options.title = failure.message;
    options.width = 320;
    options.negativeLabel = QStringLiteral("退出");
    options.onCancel = [] {
        clog(QStringLiteral("retest failure: leave"));
        dismissDialog(kFailureDialogTag);
        ones().back();
    };
    DialogActionType layout = DialogActionType::realModeExamTipSingleAction;
    if (failure.canRetry) {
        layout = DialogActionType::examTipDualAction;
        options.positiveLabel = QStringLiteral("重新测试");
        options.onConfirm = [self] {
            clog(QStringLiteral("retest failure: read again"));
            // Closed before the page is checked, so the dialog goes away even if the page no
            // longer exists.
            dismissDialog(kFailureDialogTag);
            if (self) {
                self->provider_.clear();
                // Holds the words back until becomeReady runs again; the provider was cleared just
                // before and has no new data yet.
                self->ready_ = false;
                self->startTest();
            }
        };
    } else {
        options.positiveLabel = QStringLiteral("返回");
        options.onConfirm = options.onCancel;
    }
    DialogOptions shown;
    shown.tag = kFailureDialogTag;
    // The back action must not close the dialog, or the learner would be left on a page whose bar
    // has stopped.
    shown.backDismiss = false;
    showDialogKX(
        new BaseDialogBuilder(testPageDialogText(QString()), layout, 200, std::move(options)),
        shown);
}

void WrongWordRetestPage::playReadyAudio() {
    playAudio(kPrepareAsset);
    // The delayed beep is tied to this object, and resetting it is how cancelDelayPlayAudio calls
    // the beep off. A second call replaces the object and with it a beep still waiting.
    beepTimer_ = std::make_unique<QObject>();
    services_.delays.schedule(kBeepDelay, beepTimer_.get(), [this] {
        playAudio(kBeepAsset);
        beepTimer_.reset();
    });
}

void WrongWordRetestPage::playAudio(const QString& asset) {
    if (asset.isEmpty() || disposed_) {
        return;
    }
    services_.tasks.start(loadAudio(asset));
}

// Takes the asset by value, because the coroutine may outlive the caller's string. After the await
// it uses only its own locals, so the page may close while the prompt loads; the weak pointer
// covers the service.
QCoro::Task<void> WrongWordRetestPage::loadAudio(QString asset) {
    QPointer<AudioService> service(&audioService_);
    try {
        auto loading = service->load(asset, true);
        co_await std::move(loading);
    } catch (const std::exception&) {
        // The service logged it; the test goes on without the prompt.
        co_return;
    }
    if (!service) {
        co_return;
    }
    service->onError = [asset](const QString&) {
        clog(QStringLiteral("playAudio onError ") + asset);
    };
}

void WrongWordRetestPage::cancelDelayPlayAudio() {
    beepTimer_.reset();
}

void WrongWordRetestPage::didPageLifecycleChanged(AppLifecycleState state) {
    ReadingTestPage::didPageLifecycleChanged(state);
    // Acts only on the change into paused, so a repeated paused state does nothing. The waiting
    // beep is cancelled too, or it would sound while the page is paused.
    if (state == AppLifecycleState::paused && lastLifecycleState_ != AppLifecycleState::paused) {
        services_.tasks.start(audioService_.pause());
        cancelDelayPlayAudio();
    }
    lastLifecycleState_ = state;
}
