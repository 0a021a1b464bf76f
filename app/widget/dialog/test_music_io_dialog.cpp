/*
 * Builds the sound check and takes one view through its steps. setStep changes the step number and
 * rebuild swaps in a new body, so a step's widgets start afresh while the view's members carry
 * state between steps. In step 2 the progress bar starts the recording and later opens submitting,
 * while the level meter reports levels. The submit button, the progress bar's own submit and the
 * dialog's dismissal all lead to stopRecording, which waits for the recorder and then moves a
 * still living view to step 3. The verdict there rests on the loudest level alone, not on the
 * recorded file.
 */
#include "widget/dialog/test_music_io_dialog.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/image_item.h"
#include "new/model/real_mode_exam_model.h"
#include "new/utils/user_util.h"
#include "theme/kx_theme.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/random_source.h"
#include "utils/test/test_engine_utils.h"
#include "widget/audio_player/desktop/mic_audio_desktop_player.h"
#include "widget/progress_bar/vertical_micro_meter.h"
#include "widget/progress_bar/volume_slider_windows.h"
#include "widget/text/custom_text.h"

namespace {

// Design sizes, not pixels: widths and heights alike go through SizeExtension::setWidth where they
// are used, so both follow the same scale.
constexpr qreal kMusicIoDialogWidth = 629;
constexpr qreal kMusicIoDialogHeight = 439;
constexpr qreal kMusicIoContentWidth = 617;
constexpr qreal kMusicIoButtonWidth = 160;
// The right part's margins beside its button.
constexpr qreal kMusicIoRightLeft = 10;
constexpr qreal kMusicIoRightRight = 30;
constexpr qreal kMusicIoContentHeight = 363;
const QString kMusicIoHint = QStringLiteral("assets/image/simulate/realtest_img_hint@2x.png");
const QColor kMusicIoInk = QColor::fromRgba(KXTheme::kBaseTextColor);

// The local engine's recording, stopped only when one was started.
class EngineSoundCheckRecorder final : public SoundCheckRecorder {
public:
    // Keeps a reference only, so the engine must outlive the recorder and every stop still being
    // awaited.
    explicit EngineSoundCheckRecorder(TestEngineUtils& engine) : engine_(engine) {}
    void start(const QString& pcmPath) override {
        // Set before the engine is called, so a stop that follows a start which threw still
        // reaches the engine.
        recording_ = true;
        engine_.startRecord(QStringLiteral("1"), pcmPath, -1);
    }
    QCoro::Task<> stop() override {
        if (!recording_) {
            co_return;
        }
        // Cleared before the wait, not after it: a second stop that arrives while the engine is
        // still finishing returns at once instead of stopping the engine twice.
        recording_ = false;
        co_await engine_.stopRecord();
    }

private:
    TestEngineUtils& engine_;
    bool recording_ = false;
};

// Asks for wrapping and no ellipsis, because the sentence to read aloud holds a name of unknown
// length and must not be shortened.
CustomText* musicIoText(const QString& text, qreal size, int weight = font_config::kNormalWeight,
                        Qt::Alignment alignment = Qt::AlignHCenter) {
    CustomText::Options look;
    look.color = kMusicIoInk;
    look.alignment = alignment;
    look.softWrap = true;
    look.ellipsis = false;
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

// `disabled` is a flag the button works with after this call, so it has to outlive the button;
// null means the button has no such flag.
QWidget* musicIoButton(const QString& label, std::function<void()> onTap,
                       Rx<bool>* disabled = nullptr) {
    auto* button = desktopDialogConfirmButton(label, std::move(onTap), disabled);
    button->setFixedWidth(static_cast<int>(SizeExtension::setWidth(kMusicIoButtonWidth)));
    return button;
}

// A picture, a line and a button, centred: the start hint and the verdicts.
QWidget* musicIoHintView(const QString& line, QWidget* button) {
    using SizeExtension::setWidth;
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, setWidth(40), 0, setWidth(40));
    column->setSpacing(setWidth(20));
    column->addStretch();
    column->addWidget(new ImageItem(kMusicIoHint, setWidth(120), setWidth(96)), 0,
                      Qt::AlignHCenter);
    column->addWidget(musicIoText(line, 15));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch();
    return view;
}

}  // namespace

std::shared_ptr<SoundCheckRecorder> engineSoundCheckRecorder(TestEngineUtils& engine) {
    return std::make_shared<EngineSoundCheckRecorder>(engine);
}

// recorder_ is initialised from the member environment_, not from the parameter, which has been
// moved from by then. This relies on environment_ being declared before recorder_ in the class.
TestMusicIoView::TestMusicIoView(TestMusicIoEnvironment environment, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)), recorder_(environment_.recorder) {
    setFixedSize(static_cast<int>(SizeExtension::setWidth(kMusicIoContentWidth)),
                 static_cast<int>(SizeExtension::setWidth(kMusicIoContentHeight)));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Called directly because step_ is already 0, and setStep(0) would return without building
    // anything.
    rebuild();
}

TestMusicIoView::~TestMusicIoView() {
    // The step views reach the progress bar's controller and the submit flag: they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Asking for the current step does nothing. That matters when stopRecording finishes a second
// time: setStep(3) at step 3 keeps the verdict on screen instead of building it again.
void TestMusicIoView::setStep(int step) {
    if (step == step_) {
        return;
    }
    step_ = step;
    rebuild();
}

void TestMusicIoView::rebuild() {
    clog(QStringLiteral("_testMusicStepNotifier ") + QString::number(step_));
    // Null on the first build, when there is no earlier body to retire.
    if (body_) {
        // The old view may hold the button whose tap got us here.
        body_->hide();
        // Deletion waits for the event loop, so the tap handler can return through its button
        // first. Until then the old body is still in the layout, and hiding it keeps it from
        // taking up space beside the new one.
        body_->deleteLater();
    }
    switch (step_) {
        case 1:
            body_ = testMusicIo1();
            break;
        case 2:
            body_ = testMusicIo2();
            break;
        case 3:
            body_ = testMusicIo3();
            break;
        // Step 0 and any number outside 1 to 3 show the start hint.
        default:
            body_ = testMusicIo0();
            break;
    }
    column_->addWidget(body_);
}

QWidget* TestMusicIoView::testMusicIo0() {
    return musicIoHintView(QStringLiteral("点击按钮进行音频输入输出检测"),
                           musicIoButton(QStringLiteral("开始检测"), [this] { setStep(1); }));
}

// One flag picks between two players. With false (step 1) the user may click to hear the clip
// again; with true (step 2) clicking is off and the cue and the finished look are turned on.
QWidget* TestMusicIoView::audioButton(const QString& url, bool introWithCue) {
    MicAudioDesktopPlayer::Options options;
    options.url = url;
    options.size = 64;
    options.enableClick = !introWithCue;
    options.playDu = introWithCue;
    options.finishPlayOpacity = introWithCue;
    return new MicAudioDesktopPlayer(options, nullptr, environment_.media, environment_.playCue);
}

QWidget* TestMusicIoView::testMusicIo1() {
    using SizeExtension::setWidth;
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(setWidth(40), setWidth(30), setWidth(40), setWidth(30));
    column->setSpacing(setWidth(12));
    column->addWidget(
        audioButton(QStringLiteral("assets/audio/real_mode_exam/test_audition_volumn.mp3"), false),
        0, Qt::AlignHCenter);
    column->addWidget(musicIoText(QStringLiteral("聆听语音，可按需调节音量至合适大小"), 15));
    CustomText* again = musicIoText(QStringLiteral("点击按钮可再次播放"), 13);
    column->addWidget(again);
    auto* panel = new QWidget;
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(QColor::fromRgba(0xFFF6F9FB)));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(setWidth(16), setWidth(10), setWidth(16), setWidth(10));
    panelColumn->addWidget(
        musicIoText(QStringLiteral("音量调节"), 14, font_config::kMediumWeight, Qt::AlignLeft));
    // The task set is dereferenced here and again when a recording ends, so
    // environment_.media.tasks must not be null.
    panelColumn->addWidget(new VolumeSliderWindows(*environment_.media.tasks, true, false));
    column->addWidget(panel);
    column->addStretch();
    column->addWidget(musicIoButton(QStringLiteral("下一步"), [this] { setStep(2); }), 0,
                      Qt::AlignHCenter);
    return view;
}

QWidget* TestMusicIoView::testMusicIo2() {
    auto* view = new QWidget;
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The left part takes the width the fixed right part leaves: 617 - (10 + 160 + 30) = 417 in
    // design units.
    row->addWidget(testMusicIo2Left(), 1);
    row->addWidget(testMusicIo2Right());
    return view;
}

QWidget* TestMusicIoView::testMusicIo2Left() {
    using SizeExtension::setWidth;
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(setWidth(30), setWidth(30), setWidth(20), setWidth(20));
    column->setSpacing(setWidth(14));
    column->addWidget(
        audioButton(QStringLiteral("assets/audio/real_mode_exam/04audition_intro.mp3"), true), 0,
        Qt::AlignHCenter);
    column->addWidget(musicIoText(QStringLiteral("请在“嘟”的一声后，朗读下面的句子"), 15));
    // The clock and the random source fall back to the system's when the environment leaves them
    // null. The generator runs on each build of step 2, so a retry asks it for a number again.
    const Clock& clock = environment_.clock ? *environment_.clock : Clock::system();
    const RandomSource& random =
        environment_.random ? *environment_.random : RandomSource::system();
    column->addWidget(musicIoText(QStringLiteral("我的名字叫") + UserUtil::user().studentName +
                                      QStringLiteral("，我的准考证号是\n") +
                                      RealModeExamModel::generateCustomString(clock, random),
                                  16, font_config::kMediumWeight));
    column->addStretch();
    column->addWidget(buildProgress());
    return view;
}

QWidget* TestMusicIoView::buildProgress() {
    TestProgressBar::Options options;
    options.isCountDownMode = true;
    options.showSubmitDuration = kShowSubmitSeconds;
    options.controller = &progressBarController_;
    options.scheduler = environment_.media.scheduler;
    options.recordingVolume = environment_.recordingVolume;
    // Opens the "提交" button. The flag starts as true and stopRecording sets it back to true, so
    // each attempt has to earn this call anew.
    options.onShowSubmit = [this] {
        clog(QStringLiteral("onShowSubmit"));
        submitDisabled_.set(false);
    };
    // The seconds are kept only for the log line in stopRecording; the verdict does not use them.
    options.onTimeSpend = [this](int seconds) { recordedSeconds_ = seconds; };
    // Both callbacks capture this view, which is why the bar must not outlive it. The bar's own
    // submit goes straight to stopRecording, without the ableToSubmit check that a tap on the
    // button passes through.
    progressBar_ = new TestProgressBar([this] { startRecording(); },
                                       [this] {
                                           clog(QStringLiteral("onSubmit"));
                                           environment_.media.tasks->start(stopRecording());
                                       },
                                       kPrepareSeconds, kTestSeconds, std::move(options));
    return progressBar_;
}

QWidget* TestMusicIoView::testMusicIo2Right() {
    using SizeExtension::setWidth;
    auto* view = new QWidget;
    // As wide as "提交" and the margins around it, so that the button is never cut.
    view->setFixedWidth(
        static_cast<int>(setWidth(kMusicIoRightLeft + kMusicIoButtonWidth + kMusicIoRightRight)));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(setWidth(kMusicIoRightLeft), setWidth(30),
                               setWidth(kMusicIoRightRight), setWidth(20));
    column->setSpacing(setWidth(12));
    column->addWidget(buildVolumeIndicator());
    column->addStretch();
    // The button shares submitDisabled_ with the progress bar's callback, so a change there
    // reaches it without the two widgets knowing each other.
    column->addWidget(musicIoButton(
                          QStringLiteral("提交"), [this] { submit(); }, &submitDisabled_),
                      0, Qt::AlignHCenter);
    return view;
}

QWidget* TestMusicIoView::buildVolumeIndicator() {
    using SizeExtension::setWidth;
    // Every build of step 2 starts the peak from zero, so a retry is judged only by levels
    // measured during that attempt.
    maxVolumeLevel_ = 0.0;
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidth(10));
    auto* heading = new QHBoxLayout;
    heading->addStretch();
    heading->addWidget(new ImageItem(QStringLiteral("assets/image/simulate/realtest_ic_volume.png"),
                                     setWidth(20), setWidth(20)));
    heading->addWidget(musicIoText(QStringLiteral("音量提示"), 14, font_config::kMediumWeight));
    heading->addStretch();
    column->addLayout(heading);
    auto* meterRow = new QHBoxLayout;
    meterRow->addStretch();
    MediaScheduler& scheduler =
        environment_.media.scheduler ? *environment_.media.scheduler : MediaScheduler::system();
    meter_ = new VerticalMicroMeter(
        environment_.recordingVolume, 178, 23,
        [this](double level) {
            // Keeps a running maximum: levels 0.1, 0.35, 0.2 leave 0.35, which passes. One loud
            // enough moment is sufficient, and later silence does not lower the result.
            if (level > maxVolumeLevel_) {
                maxVolumeLevel_ = level;
            }
        },
        nullptr, scheduler);
    meterRow->addWidget(meter_);
    auto* labels = new QVBoxLayout;
    // The labels run from too loud at the top to too quiet at the bottom.
    for (const QString& label :
         {QStringLiteral("过响"), QStringLiteral("适中"), QStringLiteral("过轻")}) {
        labels->addWidget(musicIoText(label, 12, font_config::kNormalWeight, Qt::AlignLeft));
        labels->addStretch();
    }
    meterRow->addLayout(labels);
    meterRow->addStretch();
    column->addLayout(meterRow);
    return view;
}

QWidget* TestMusicIoView::testMusicIo3() {
    // Read once, while the verdict is built, so levels reported afterwards cannot change the text.
    // The comparison is strict: a peak of exactly 0.3 fails.
    if (passes(maxVolumeLevel_)) {
        return musicIoHintView(QStringLiteral("音频输入输出检测成功，可正式开始考试！"),
                               musicIoButton(QStringLiteral("知道了"), [] { dismissDialog(); }));
    }
    // A retry returns to step 2, skipping the volume setting, and builds a new progress bar and
    // meter there.
    return musicIoHintView(QStringLiteral("音频输入输出检测失败，点击按钮再次进行检测！"),
                           musicIoButton(QStringLiteral("再次检测"), [this] { setStep(2); }));
}

void TestMusicIoView::startRecording() {
    clog(QStringLiteral("startRecording ---"));
    // Each attempt uses the same file name, so a retry does not add another file.
    recorder_->start(FileUtils::buildAudioFilePath(QStringLiteral("sound_check.pcm")));
}

void TestMusicIoView::submit() {
    // Checked here as well as through the button's flag, so a direct call to submit before the
    // time is up, or after a stop has begun, does nothing.
    if (ableToSubmit()) {
        environment_.media.tasks->start(stopRecording());
    }
}

QCoro::Task<> TestMusicIoView::stopRecording() {
    // The coroutine can resume after the view has been destroyed. This pointer turns null in that
    // case, so members may be used after the wait only once it has been checked.
    QPointer<TestMusicIoView> self(this);
    clog(QStringLiteral("stopRecording -- ") + QString::number(recordedSeconds_) +
         QStringLiteral(" ,") + QString::number(maxVolumeLevel_));
    // Done before the wait, so a second tap while the recorder is finishing fails ableToSubmit and
    // starts no second stop.
    submitDisabled_.set(true);
    progressBarController_.stop();
    // The recorder may outlive this view: the dialog's close stops it while the view goes.
    const std::shared_ptr<SoundCheckRecorder> recorder = recorder_;
    try {
        co_await recorder->stop();
    } catch (const std::exception& error) {
        // A failed stop is logged and ends here: the exception does not travel on to the task set,
        // and the step stays as it was.
        clog(QStringLiteral("下一题 stopRecording error: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // Reached on dismissal too. If the verdict was already showing, the recorder had nothing to
    // stop and setStep(3) changes nothing.
    if (self) {
        setStep(3);
    }
}

void showDesktopTestMusicIo(TestMusicIoEnvironment environment) {
    // Taken out before the environment is moved into the view. The dismiss callback keeps this raw
    // pointer, so the task set must outlive the dialog.
    TaskSet* tasks = environment.media.tasks;
    auto* view = new TestMusicIoView(std::move(environment));
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("音频输入输出检测");
    options.width = SizeExtension::setWidth(kMusicIoDialogWidth);
    options.height = SizeExtension::setWidth(kMusicIoDialogHeight);
    options.backgroundColor = QColor::fromRgba(0xFFF6F9FB);
    DialogOptions dialog;
    dialog.clickMaskDismiss = false;
    // The callback holds the view weakly and skips the stop if the view is already gone. It may
    // run at any step; when nothing is being recorded, the engine's recorder returns at once.
    dialog.onDismiss = [guard = QPointer<TestMusicIoView>(view), tasks] {
        if (guard) {
            tasks->start(guard->stopRecording());
        }
    };
    showDialogKX(new BaseDialogDesktopBuilder(view, std::move(options)), std::move(dialog));
}
