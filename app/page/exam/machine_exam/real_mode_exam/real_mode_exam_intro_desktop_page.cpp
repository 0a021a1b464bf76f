/*
 * Leads through the exam room's entry steps and then hosts the test page, on one frame with a
 * header, a body and an audio button. The room model's listener compares the new seat, mode and
 * exam number with those last shown and rebuilds the parts that differ. On entering test mode an
 * empty area is shown first, and a coroutine requests the test page and fills the area later.
 * Room, test and step changes also lead to the audio choice, which replaces the button when the
 * clip differs. Destruction removes the listeners and stops the recorder.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_intro_desktop_page.h"

#include <exception>
#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_audio_record/record_utils.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/vector_picture.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_intro_step_card.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

const QString kIntroAudioFolder = QStringLiteral("assets/audio/real_mode_exam/");
const QString kIntroBackdrop = QStringLiteral("assets/image/simulate/realtest_bg.png");
const QString kIntroLogo = QStringLiteral("assets/image/simulate/realtest_img_logo.png");
const QString kIntroCardBackdrop = QStringLiteral("assets/image/simulate/realtest_popup_bg.png");
constexpr qreal kIntroHeaderHeight = 100;
constexpr qreal kIntroCardWidth = 576;
constexpr qreal kIntroPlayerTop = 150;
constexpr qreal kIntroPlayerRight = 14;
constexpr qreal kIntroPlayerIconSize = 32;
// Index of the fourth part, counted from 0; this part has its own cues and a different playback
// setting.
constexpr int kIntroTopicPart = 3;

QString introFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

qreal introFontSize(qreal designSize) {
    // Goes through the shared style and reads the size back, so that spans, which take a bare
    // number, match text built from that style.
    return font_config::textStyle(font_config::kNormalWeight, designSize)
        .value(font_config::kFontSizeKey)
        .toReal();
}

// "考试机号: " and the number on one baseline, white.
TextView* introMachineNoLine(const QString& machineNo, qreal labelSize, qreal numberSize) {
    TextSpan line;
    line.style.color = QColor(Qt::white);
    line.style.fontWeight = font_config::kNormalWeight;
    TextSpan label;
    label.text = QStringLiteral("考试机号: ");
    label.style.fontSize = introFontSize(labelSize);
    TextSpan number;
    number.text = machineNo;
    number.style.fontSize = introFontSize(numberSize);
    line.children = {std::move(label), std::move(number)};
    return new TextView(std::move(line));
}

// A card on the popup picture, drawn to the card's size.
class RealModeIntroCardBackdrop : public QWidget {
public:
    RealModeIntroCardBackdrop()
        : picture_(VectorPicture::fromFile(assetResourcePath(kIntroCardBackdrop))) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (picture_.isValid()) {
            picture_.render(&painter, rect());
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(rect(), setWidth(12), setWidth(12));
        }
    }

private:
    VectorPicture picture_;
};

QCoro::Task<void> stopAppStreamRecording(RecordUtils& recorder) {
    auto stopped = recorder.stopRecord();
    co_await std::move(stopped);
}

// Takes the function by value: the page's destructor starts this task, and the copy in the
// coroutine frame lets it run on after the page and its members are gone. The call sits inside the
// `try`, so a failure to reach the recorder is logged as well as a failure to stop it.
QCoro::Task<void> stopIntroStreamRecording(std::function<QCoro::Task<void>()> stopRecord) {
    try {
        auto stopped = stopRecord();
        co_await std::move(stopped);
    } catch (const std::exception& error) {
        clog(QStringLiteral("RecordUtils error: ") + QString::fromUtf8(error.what()));
    }
}

// A failed load is logged and ends here, so the entry steps carry on without the data.
QCoro::Task<void> loadIntroTestData(int index) {
    try {
        auto load = globalProvider().readNotifier(machineExamProvider).getTestData(index);
        co_await std::move(load);
    } catch (const std::exception& error) {
        clog(QStringLiteral("real mode exam intro getTestData error: ") +
             QString::fromUtf8(error.what()));
    }
}

}  // namespace

// The full-page backdrop: the header band on top, the body below it (the steps, or the white
// test area as wide as the page), the instruction button over both at the top right.
class RealModeIntroFrame : public QWidget {
public:
    RealModeIntroFrame() : backdrop_(VectorPicture::fromFile(assetResourcePath(kIntroBackdrop))) {}

    void setHeader(QWidget* header) { replace(header_, header); }
    void setBody(QWidget* body) { replace(body_, body); }
    void setPlayer(QWidget* player) {
        // The filter has to be in place before the player is shown, so that the layout request of
        // its late button is not missed.
        if (player) {
            player->installEventFilter(this);
        }
        replace(player_, player);
    }
    QWidget* body() const { return body_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (backdrop_.isValid()) {
            backdrop_.render(&painter, rect());
        } else {
            painter.fillRect(rect(), QColor::fromRgba(KXTheme::kAccentColor));
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    // The player shows its button only after its first frame: its size comes late.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == player_ && event->type() == QEvent::LayoutRequest) {
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void replace(QPointer<QWidget>& slot, QWidget* next) {
        // Setting the same widget again must not delete it.
        if (slot == next) {
            return;
        }
        if (slot) {
            // Deferred deletion matters here: a click on a step's button can replace the body that
            // holds this very button while its handler is still running.
            slot->hide();
            slot->deleteLater();
        }
        slot = next;
        if (next) {
            next->setParent(this);
            next->show();
        }
        place();
    }

    // Also runs after a slot changes, as the children have no layout. With a width of 1440,
    // unscaled sizes and a 32 px player, the left edge is 1440 - 14 - 32 = 1394. The player is
    // raised each time because a newly set body would otherwise cover it.
    void place() {
        const int header = qRound(setWidth(kIntroHeaderHeight));
        if (header_) {
            header_->setGeometry(0, 0, width(), header);
        }
        if (body_) {
            body_->setGeometry(0, header, width(), height() - header);
        }
        if (player_) {
            const QSize size = player_->sizeHint();
            player_->setGeometry(width() - qRound(setWidth(kIntroPlayerRight)) - size.width(),
                                 qRound(setWidth(kIntroPlayerTop)), size.width(), size.height());
            player_->raise();
        }
    }

    VectorPicture backdrop_;
    QPointer<QWidget> header_;
    QPointer<QWidget> body_;
    QPointer<QWidget> player_;
};

RealModeExamIntroDesktopPage::RealModeExamIntroDesktopPage(std::optional<int> currentChapterIndex,
                                                           std::optional<int64_t> taskId,
                                                           const MockExamServices& services,
                                                           QWidget* parent)
    : RealModeExamIntroDesktopPage(currentChapterIndex, taskId, services,
                                   RealModeExamIntroEnvironment{}, parent) {}

RealModeExamIntroDesktopPage::RealModeExamIntroDesktopPage(std::optional<int> currentChapterIndex,
                                                           std::optional<int64_t> taskId,
                                                           const MockExamServices& services,
                                                           RealModeExamIntroEnvironment environment,
                                                           QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      currentChapterIndex_(currentChapterIndex),
      taskId_(taskId),
      services_(services),
      environment_(std::move(environment)) {
    if (!environment_.goTest) {
        environment_.goTest = [](MachineExamGoTestOptions options) {
            return globalProvider().readNotifier(machineExamProvider).goTest(false, options);
        };
    }
    if (!environment_.stopRecord) {
        // Captures the services by reference, so they must outlive the page and the stop task its
        // destructor starts. The recorder is looked up when the function runs, not when the page
        // is made.
        environment_.stopRecord = [&services] {
            return stopAppStreamRecording(services.recorder());
        };
    }
    // In place: the ticket is read when the page builds.
    globalProvider().readNotifier(realModeExamProvider).generateExamNumber();
    // Both listeners capture `this`, so their handles are kept for the destructor to remove. A
    // test change affects the audio alone, while a room change may also rebuild the header and the
    // body.
    roomListener_ = globalProvider().listen(
        realModeExamProvider,
        [this](const RealModeExamModel&, const RealModeExamModel&) { onRoomChanged(); });
    testListener_ = globalProvider().listen(
        machineTestProvider,
        [this](const MachineTestModel&, const MachineTestModel&) { introAudioPlayer(); });
    introAudioUrl_.ever(this, [this](const QString&) { introAudioPlayer(); });
}

RealModeExamIntroDesktopPage::~RealModeExamIntroDesktopPage() {
    clog(QStringLiteral("dispose real mode exam intro page"));
    // Removed first, so that no later model change calls into a page being destroyed.
    globalProvider().readNotifier(realModeExamProvider).removeListener(roomListener_);
    globalProvider().readNotifier(machineTestProvider).removeListener(testListener_);
    // A destructor cannot wait, so the stop is handed to the task set, which owns it from here on.
    services_.tasks.start(stopIntroStreamRecording(environment_.stopRecord));
}

void RealModeExamIntroDesktopPage::initStateAsync() {
    setAudioUrl();
    if (currentChapterIndex_) {
        services_.tasks.start(loadIntroTestData(*currentChapterIndex_));
    }
}

QWidget* RealModeExamIntroDesktopPage::buildUI() {
    frame_ = new RealModeIntroFrame;
    // Needs the frame to exist, since it returns early without one; this call is what fills the
    // new frame.
    onRoomChanged();
    return frame_;
}

void RealModeExamIntroDesktopPage::onRoomChanged() {
    if (!frame_) {
        return;
    }
    const RealModeExamModel& room = globalProvider().read(realModeExamProvider);
    const QString machineNo = QString::number(room.seatNumber);
    // Compared with what is on screen, so that a room change which affects none of these builds no
    // new widgets. In test mode a new seat number replaces the header alone and leaves the running
    // test page in place.
    const bool modeChanged = shownTestMode_ != room.isTestMode;
    const bool seatChanged = shownSeat_ != room.seatNumber;
    if (modeChanged || seatChanged) {
        frame_->setHeader(_buildHeader(machineNo, room.isTestMode));
    }
    if (room.isTestMode) {
        // The test page stays for the whole exam; only a new entry asks for another.
        if (modeChanged) {
            stepCard_ = nullptr;
            // The empty area has to be in place before the request starts, because the answer is
            // put into it and would be deleted without it.
            frame_->setBody(_buildContent(true, room.examNumber));
            services_.tasks.start(requestTestPage(++testEntry_));
        }
    } else if (modeChanged || seatChanged || shownExamNumber_ != room.examNumber) {
        if (modeChanged) {
            ++testEntry_;  // an answer still awaited is dropped
        }
        frame_->setBody(buildIntroBody(machineNo, room.examNumber));
    }
    shownSeat_ = room.seatNumber;
    shownTestMode_ = room.isTestMode;
    shownExamNumber_ = room.examNumber;
    introAudioPlayer();
}

QWidget* RealModeExamIntroDesktopPage::_buildHeader(const QString& machineNo, bool isTestMode) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(qRound(setWidth(28)), 0, qRound(setWidth(28)), 0);
    row->addWidget(new ImageItem(kIntroLogo, setWidth(300), setWidth(60)), 0, Qt::AlignVCenter);
    row->addStretch();
    // In the entry steps the number stands in the banner above the card instead.
    if (isTestMode) {
        row->addWidget(introMachineNoLine(machineNo, 16, 28), 0, Qt::AlignVCenter);
    }
    return header;
}

QWidget* RealModeExamIntroDesktopPage::_buildMachineNo(const QString& machineNo) {
    auto* banner = new QWidget;
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    // The spacer sits with the text between two equal stretches, so it moves the text right by
    // half its width, about 265 design units from the centre.
    row->addSpacing(qRound(setWidth(530)));
    row->addWidget(introMachineNoLine(machineNo, 20, 32));
    row->addStretch();
    return banner;
}

QWidget* RealModeExamIntroDesktopPage::buildIntroBody(const QString& machineNo,
                                                      const QString& examNumber) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, qRound(setWidth(20)));
    column->setSpacing(qRound(setWidth(16)));
    column->addStretch();
    column->addWidget(_buildMachineNo(machineNo));

    auto* card = new RealModeIntroCardBackdrop;
    card->setFixedWidth(qRound(setWidth(kIntroCardWidth)));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    stepCard_ = _buildContent(false, examNumber);
    // Null for a step outside 0 to 2, which leaves the card without content.
    if (stepCard_) {
        cardLayout->addWidget(stepCard_);
    }
    column->addWidget(card, 0, Qt::AlignHCenter);

    column->addWidget(realModeIntroText(
        QStringLiteral("为了节约您的考试时间，本次“考试验证”环节可以点击跳过，正式考试中不可跳过"),
        font_config::kNormalWeight, 14, 0xFFFFFFFF));
    BoxDecoration outline;
    outline.borderColor = Qt::white;
    outline.borderWidth = 1;
    outline.borderRadius = BorderRadius::circular(setWidth(4));
    auto* skipBox = new DecoratedBox(outline);
    auto* skipLayout = new QHBoxLayout(skipBox);
    skipLayout->setContentsMargins(qRound(setWidth(28)), qRound(setWidth(6)), qRound(setWidth(28)),
                                   qRound(setWidth(6)));
    skipLayout->addWidget(
        realModeIntroText(QStringLiteral("跳过"), font_config::kNormalWeight, 15, 0xFFFFFFFF));
    CustomClickOptions skipClick;
    skipClick.borderRadius = setWidth(4);
    // Skipping leads to test mode from any step, past the ones not yet seen.
    column->addWidget(onCustomClick(
                          skipBox, [this] { setTestMode(); }, skipClick),
                      0, Qt::AlignHCenter);
    column->addStretch();
    return body;
}

QWidget* RealModeExamIntroDesktopPage::_buildContent(bool isTestMode, const QString& examNumber) {
    return isTestMode ? buildTestArea() : getStepWidget(examNumber);
}

QWidget* RealModeExamIntroDesktopPage::buildTestArea() {
    BoxDecoration white;
    white.color = Qt::white;
    auto* area = new DecoratedBox(white);
    testLayout_ = new QVBoxLayout(area);
    testLayout_->setContentsMargins(0, 0, 0, 0);
    testArea_ = area;
    // A new area starts empty; content shown in an earlier one was the child of that area and goes
    // with it.
    testContent_ = nullptr;
    return area;
}

void RealModeExamIntroDesktopPage::showTestContent(QWidget* content) {
    if (!testArea_) {
        // The content has no parent yet, so it would leak if the area was gone by now.
        delete content;
        return;
    }
    testContent_ = content;
    testLayout_->addWidget(content);
}

QCoro::Task<void> RealModeExamIntroDesktopPage::requestTestPage(int entry) {
    clog(QStringLiteral("build real mode exam intro page waiting"));
    MachineExamGoTestOptions options;
    options.checkAvailable = false;
    options.isRealModeExam = true;
    options.taskId = taskId_;
    options.chapterIndex = currentChapterIndex_;
    // The task set owns this coroutine, so the page can be destroyed while the answer is awaited.
    // After the await everything goes through `self`, and no member is touched before it is
    // checked.
    QPointer<RealModeExamIntroDesktopPage> self(this);
    std::optional<PageBuilder> page;
    QString error;
    try {
        auto pending = environment_.goTest(options);
        page = co_await std::move(pending);
    } catch (const std::exception& failure) {
        // Kept for handling after the `catch`: the text is null unless something was thrown, so
        // `isNull` separates a failure from a missing page.
        error = QString::fromUtf8(failure.what());
    }
    // Entering and leaving test mode each raise `testEntry_`. If entry 1 is still awaited when the
    // room leaves (2) and enters again (3), its answer no longer matches and is dropped instead of
    // filling the new area.
    if (!self || entry != self->testEntry_) {
        co_return;
    }
    if (!error.isNull()) {
        clog(QStringLiteral("build real mode exam intro page error"));
        self->showTestContent(realModeIntroText(QStringLiteral("Error: ") + error,
                                                font_config::kNormalWeight, 16,
                                                KXTheme::kBaseTextColor, Qt::AlignCenter));
        co_return;
    }
    // Covers both an answer without a builder and a builder that holds no function; either way the
    // area shows the no-data text.
    QWidget* built = page && *page ? (*page)() : nullptr;
    if (!built) {
        clog(QStringLiteral("build real mode exam intro page no data"));
        self->showTestContent(realModeIntroText(QStringLiteral("No data available"),
                                                font_config::kNormalWeight, 16,
                                                KXTheme::kBaseTextColor, Qt::AlignCenter));
        co_return;
    }
    clog(QStringLiteral("build real mode exam intro page has data"));
    self->showTestContent(built);
}

QWidget* RealModeExamIntroDesktopPage::getStepWidget(const QString& examNumber) {
    switch (currentStep_) {
        case 0:
            return stepOne();
        case 1:
            return stepTwo();
        case 2:
            return stepThreeDesktop(examNumber);
        default:
            return nullptr;
    }
}

QWidget* RealModeExamIntroDesktopPage::stepOne() {
    RealModeIntroStep step;
    step.picture = QStringLiteral("assets/image/simulate/realtest_popup_tx.png");
    step.title = QStringLiteral("考生登录");
    step.titleSize = 22;
    step.line = QStringLiteral("请点击“登录”按钮，进行“考试验证”");
    step.lineSize = 16;
    step.nextLabel = QStringLiteral("登录");
    // The step is read at the click, not when the card is built.
    return buildRealModeIntroStep(
        step, [this] { quitExamRoom(); }, [this] { changeSteps(currentStep_ + 1); });
}

QWidget* RealModeExamIntroDesktopPage::stepTwo() {
    RealModeIntroStep step;
    step.picture = QStringLiteral("assets/image/simulate/realtest_popup_verification备份.png");
    step.title = QStringLiteral("考试验证");
    step.titleSize = 26;
    step.line = QStringLiteral("在实际测试中需要进行指纹/人脸/身份证验，当前考试不需要验证");
    step.lineSize = 14;
    step.nextLabel = QStringLiteral("我已知晓");
    return buildRealModeIntroStep(
        step, [this] { quitExamRoom(); }, [this] { changeSteps(currentStep_ + 1); });
}

QWidget* RealModeExamIntroDesktopPage::stepThreeDesktop(const QString& examNumber) {
    // The last step has no successor: its confirm button enters test mode instead of raising the
    // step.
    return buildRealModeIntroPersonalInfo(
        UserUtil::userName(), examNumber, [this] { quitExamRoom(); }, [this] { setTestMode(); });
}

void RealModeExamIntroDesktopPage::changeSteps(int step) {
    currentStep_ = step;
    // Setting the clip is enough for the audio, as the observer on the value picks the player
    // anew.
    setAudioUrl();
    const RealModeExamModel& room = globalProvider().read(realModeExamProvider);
    // In test mode the body holds the test page, which a step change must not replace.
    if (frame_ && !room.isTestMode) {
        frame_->setBody(buildIntroBody(QString::number(room.seatNumber), room.examNumber));
    }
}

void RealModeExamIntroDesktopPage::setAudioUrl() {
    static const QString kStepAudios[] = {QStringLiteral("01Login.mp3"),
                                          QStringLiteral("02Verifying.mp3"),
                                          QStringLiteral("03PersonalInfo.mp3")};
    // A step without a clip sets an empty path, and the audio choice then removes the player.
    const bool known = currentStep_ >= 0 && currentStep_ < 3;
    const QString path = known ? kIntroAudioFolder + kStepAudios[currentStep_] : QString();
    introAudioUrl_.set(path);
    clog(QStringLiteral("introAudioPlayer setAudioUrl : ") + path);
}

void RealModeExamIntroDesktopPage::setTestMode() {
    // Nothing is rebuilt here: the page follows when the room model reports the new mode to its
    // listener.
    globalProvider().readNotifier(realModeExamProvider).setTestMode();
}

QString RealModeExamIntroDesktopPage::getPrepareAudioUrl(const RealModeExamModel& room,
                                                         const MachineTestModel& test) {
    QString name;
    // The audition comes first whatever the part index says. Otherwise index 0 gives
    // 05test_01_intro.mp3 and index 2 gives 05test_03_intro.mp3. Index 3 uses the first topic clip
    // until step one is prepared, then the second once `activeStep` is above 0 and while step two
    // is unprepared. Other states leave the name empty.
    if (room.isAudition) {
        name = QStringLiteral("04audition_intro.mp3");
    } else if (test.currentTestIndex >= 0 && test.currentTestIndex < kIntroTopicPart) {
        name = QStringLiteral("05test_0%1_intro.mp3").arg(test.currentTestIndex + 1);
    } else if (test.currentTestIndex == kIntroTopicPart) {
        if (!room.topicStepOnePrepared) {
            name = QStringLiteral("05test_04(1)_intro_bip.mp3");
        } else if (!room.topicStepTwoPrepared && room.activeStep > 0) {
            name = QStringLiteral("05test_04(3)_intro.mp3");
        }
    }
    // An empty name must stay an empty path: with the folder in front it would look like a clip to
    // play.
    const QString path = name.isEmpty() ? QString() : kIntroAudioFolder + name;
    clog(QStringLiteral("getPrepareAudioUrl: ") + path + QStringLiteral(" isAudition:") +
         introFlag(room.isAudition) + QStringLiteral(" currentTestIndex:") +
         QString::number(test.currentTestIndex) + QStringLiteral(" topicStepOnePrepared:") +
         introFlag(room.topicStepOnePrepared) + QStringLiteral(" topicStepTwoPrepared:") +
         introFlag(room.topicStepTwoPrepared) + QStringLiteral(" activeStep:") +
         QString::number(room.activeStep));
    return path;
}

void RealModeExamIntroDesktopPage::introAudioPlayer() {
    if (!frame_) {
        return;
    }
    const RealModeExamModel& room = globalProvider().read(realModeExamProvider);
    const MachineTestModel& test = globalProvider().read(machineTestProvider);
    // What the choice depends on is gathered for one comparison, so a change elsewhere in either
    // model returns before the player is touched.
    const AudioInputs inputs{room.isTestMode,           room.isTesting,
                             room.isAudition,           test.isInterrupt,
                             test.currentTestIndex,     room.activeStep,
                             room.topicStepOnePrepared, room.topicStepTwoPrepared,
                             introAudioUrl_.value()};
    if (audioInputs_ == inputs) {
        return;
    }
    audioInputs_ = inputs;
    clog(QStringLiteral("introAudioPlayer isTestMode:") + introFlag(room.isTestMode) +
         QStringLiteral(" isTesting:") + introFlag(room.isTesting) +
         QStringLiteral(" isInterrupt:") + introFlag(test.isInterrupt));
    clog(QStringLiteral("introAudioPlayer audioUrl: ") + introAudioUrl_.value());
    QString url;
    // An interrupted test has no clip, so its player is taken away; once the interruption ends the
    // inputs differ and the choice is made again.
    if (!test.isInterrupt) {
        url = room.isTestMode ? getPrepareAudioUrl(room, test) : introAudioUrl_.value();
    }
    if (url.isEmpty()) {
        playerUrl_.clear();
        player_ = nullptr;
        frame_->setPlayer(nullptr);
        return;
    }
    // Other inputs can change while the clip stays the same; keeping the player then avoids
    // starting the audio over.
    if (player_ && url == playerUrl_) {
        return;
    }
    MicAudioDesktopPlayer::Options options;
    options.url = url;
    options.bgColor = Qt::white;
    // The button takes clicks in the entry steps and not during the test.
    options.enableClick = !room.isTestMode;
    options.isBlueIcon = true;
    options.playDu = room.isTestMode && test.currentTestIndex != kIntroTopicPart;
    options.size = kIntroPlayerIconSize;
    player_ = new MicAudioDesktopPlayer(options, nullptr, environment_.media, environment_.playCue);
    playerUrl_ = url;
    // The frame becomes the parent and deletes the previous player.
    frame_->setPlayer(player_);
}

void RealModeExamIntroDesktopPage::quitExamRoom() {
    globalProvider().readNotifier(machineExamProvider).markInRealModeExam(false);
    desktopShellCalls().hindTab(false);
    handleDesktopQuit();
}

void RealModeExamIntroDesktopPage::handleDesktopQuit() {
    try {
        ones().back();
    } catch (const std::exception& error) {
        clog(QStringLiteral("ones.back error: ") + QString::fromUtf8(error.what()));
    }
    // Reached even when going back failed with an exception. It uses no member, since the page may
    // already be on its way out.
    desktopShellCalls().showDesktopSideBar(true);
}
