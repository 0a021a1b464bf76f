/*
 * Shows the running mock test and ties its timing, prompts and recording to the provider's state.
 * Each new state reaches rebuild() through a listener; it compares keys to decide whether the
 * material and the bar are kept or replaced, so an ordinary state change does not restart a
 * countdown. The bar's callbacks start the recording and hand its end to the steps object, which
 * reports back through setShowResult(), and the result area redraws on that signal. Coroutines are
 * started on the shared task set, so callbacks that may come late look at the page through a
 * QPointer. The frame must exist before rebuild() has any effect.
 */
#include "page/exam/machine_exam/machine_test/machine_test_page.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <vector>

#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "base/base_audio_service.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_parameters_model.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_permission/permission_util.h"
#include "page/exam/machine_exam/machine_exam_test_lists.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/machine_test/widget/loading_widget.h"
#include "page/exam/machine_exam/machine_test/widget/speech_widget.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "utils/audio_volume_utils.h"
#include "utils/clog.h"
#include "widget/test_page/test_page_parts.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/animated_custom_text.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"
#include "widget/text/long_text_with_ellipsis.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kTestPageMain = 0xFF2BC5D6;
constexpr QRgb kTestPageEvenRow = 0xFF00A1B3;
constexpr QRgb kTestPageNote = 0xFFF0F3F5;
constexpr std::chrono::milliseconds kTestPageScrollDelay{500};

// The remote switch of the topic's skip button; on until the parameters say otherwise.
bool testPageGuidedTalk() {
    ServiceLocator& locator = getIt();
    // The locator is asked first whether the parameters are registered, so get() is not called for
    // a missing entry. Unregistered parameters and an unset testProcess both give true.
    if (!locator.isRegistered<OnlineParams>()) {
        return true;
    }
    const OnlineParams& params = locator.get<OnlineParams>();
    return !params.testProcess.isSet() || params.testProcess->openTestGuidedTalk;
}

// An index outside the table gives 0 instead of an out-of-range read: with three entries, index 2
// gives the third value, and index 3 or -1 gives 0.
int testPageEntry(const std::vector<int>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : 0;
}

QString testPageBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Empties a layout, its widgets going once the running event is over.
void clearTestPageLayout(QLayout* layout) {
    // takeAt() hands the item over to the caller, and deleting the item does not delete its
    // widget, so both are released here. Spacers and stretches have no widget and go with their
    // item. Hiding comes first because a widget under deleteLater() stays visible until the event
    // loop runs.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// The centre of the recording bar once a part is submitted: the loading dots, or the part's
// score once the page shows the result.
class TestPageResultArea : public QWidget {
public:
    TestPageResultArea(MachineTestPage& page, MachineTestProvider& provider, bool singleTest)
        : provider_(provider), singleTest_(singleTest) {
        layout_ = new QStackedLayout(this);
        // The signal reports changes alone, so the present value is drawn by hand; otherwise an
        // area built between two changes would stay empty.
        showScore(page.showResult());
        // With the area as context object, Qt drops the connection when the area is destroyed, so
        // the lambda cannot run on a dead one although the page lives longer.
        connect(&page, &MachineTestPage::showResultChanged, this,
                [this](bool shown) { showScore(shown); });
    }

private:
    void showScore(bool shown) {
        clog(QStringLiteral("resultWidget rebuild : ") + testPageBool(shown));
        clearTestPageLayout(layout_);
        // A single test keeps the dots even when the result is shown.
        if (singleTest_ || !shown) {
            auto* box = new QWidget();
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new ThreeDotsLoading(), 0, Qt::AlignCenter);
            layout_->addWidget(box);
            return;
        }
        // The score is looked up when the flag changes, for the part that is current at that
        // moment. A score of 18.5 reads "本题得分:18.5分"; a part without a score reads "本题得分:-分".
        const std::optional<double> score =
            provider_.getSubjectScore(provider_.state().currentTestIndex);
        const QString text = QStringLiteral("本题得分:") +
                             (score ? QString::number(*score, 'f', 1) : QStringLiteral("-")) +
                             QStringLiteral("分");
        auto* box = new QWidget();
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* scoreText =
            new AnimatedCustomText(text, font_config::textStyle(font_config::kMediumWeight, 18));
        scoreText->setObjectName(QStringLiteral("partScore"));
        scoreText->text()->setProperty("scoreText", text);
        row->addWidget(scoreText, 0, Qt::AlignCenter);
        layout_->addWidget(box);
    }

    MachineTestProvider& provider_;
    bool singleTest_;
    QStackedLayout* layout_;
};

}  // namespace

// The services are kept by reference and must outlive the page. The steps object is made in the
// body, not in the initialiser list, because its callbacks use the audio service, which is bound
// by then.
MachineTestPage::MachineTestPage(MachineTestPageArgs args, const MockExamServices& services,
                                 AudioService* audioService, QWidget* parent)
    : ReadingTestPage(services.delays, parent),
      services_(services),
      provider_(globalProvider().readNotifier(machineTestProvider)),
      audioService_(audioService ? *audioService : AudioService::instance()) {
    QPointer<MachineTestPage> self(this);
    // The steps object has two owners, the unique_ptr and its QObject parent. The unique_ptr
    // deletes it first, with the page's members, and a deleted child leaves its parent's list, so
    // it is deleted once. The arguments are moved away here and must be read through
    // steps_->args() from now on.
    steps_ = std::make_unique<MachineTestPageSteps>(
        provider_, services_.tasks, std::move(args),
        [self] {
            if (self) {
                self->services_.tasks.start(self->audioService_.pause());
            }
        },
        [self] {
            if (self) {
                self->setShowResult(true);
            }
        },
        testPageGuidedTalk(), this);
    // The request runs on its own with empty callbacks; the page does not wait for the answer.
    services_.tasks.start(PermissionUtil::requestRecordingPermission([] {}, [] {}));
    const MachineTestPageArgs& input = steps_->args();
    // A full exam begins at part 0, a single test at its own part, or at 0 when no index was
    // given. The index is set before the listener is added, so it causes no rebuild here.
    provider_.setDefaultTestIndex(input.isSingleTest ? input.singleTextIndex.value_or(0) : 0);
    // Both states passed in are ignored, as rebuild() reads the current one from the provider. The
    // lambda holds a plain pointer to the page, so the destructor has to remove it.
    listener_ = provider_.addListener(
        [this](const MachineTestModel&, const MachineTestModel&) { rebuild(); });
}

MachineTestPage::~MachineTestPage() {
    // The listener goes first: a state published by the stop or by clear() below would otherwise
    // call rebuild() on a half-destroyed page.
    provider_.removeListener(listener_);
    MachineTestStopOptions stop;
    stop.resetTestIndex = true;
    services_.tasks.start(provider_.runSteps().stopRecording(stop));
    provider_.clear();
    services_.tasks.start(audioService_.dispose());
    playedAudioKeys_.clear();
}

// The single-test index fills both the test index and the current index; in a full exam without
// one, both are passed on as empty optionals. The two tasks at the end are started, not awaited,
// so neither holds up the page.
void MachineTestPage::initStateAsync() {
    const MachineTestPageArgs& input = steps_->args();
    MachineTestInitOptions options;
    options.isSingleTest = input.isSingleTest;
    options.singleTestIndex = input.singleTextIndex;
    options.currentTestIndex = input.singleTextIndex;
    options.testData = input.machineTestData;
    provider_.initData(input.machineChapterIndex, input.machineIsFastExam, input.articleTitle,
                       input.taskId, options);
    provider_.updateAiPaper();
    services_.tasks.start(provider_.getArticleParams());
    services_.tasks.start(AudioVolumeUtils::checkLowVolume());
    followScrollBar();
}

QString MachineTestPage::setTitle() const {
    const MachineTestModel& state = provider_.state();
    // value() gives an empty title for an index that has none, where a plain subscript would be
    // out of range.
    return state.partTitles.value(state.currentTestIndex);
}

QWidget* MachineTestPage::action() {
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(8)));
    // The buttons are a snapshot of the state at this call; rebuild() therefore ends with
    // refreshAppBar(). The icon path doubles as the object name of the tap target.
    for (const MachineTestActionButton& button : steps_->action()) {
        ImageItem::Options picture;
        picture.width = setWidth(24);
        picture.height = setWidth(24);
        auto* target = new TapTarget(new ImageItem(button.icon, picture), button.onTap);
        target->setObjectName(button.icon);
        row->addWidget(target, 0, Qt::AlignVCenter);
    }
    return box;
}

void MachineTestPage::onBack() {
    steps_->onBack();
}

void MachineTestPage::didPageLifecycleChanged(AppLifecycleState state) {
    steps_->didPageLifecycleChanged(state);
}

// The enum value of the text size is the position in a four-entry table, larger values giving
// fewer columns: value 1 gives 8 columns in part 0 and 4 in part 1. A fifth size would make at()
// throw, so a new size needs a new entry in both tables.
int MachineTestPage::getAxisCount(const MachineTestModel& state) {
    const int size = static_cast<int>(state.selectedTextSize);
    switch (state.currentTestIndex) {
        case 0:
            return std::vector<int>{10, 8, 6, 4}.at(size);
        case 1:
            return std::vector<int>{5, 4, 3, 2}.at(size);
        default:
            return 4;
    }
}

QString MachineTestPage::cleanDisplayArticleText(const QString& text) {
    // A note runs from "(" to the next ")", so two notes in one line are removed one by one and
    // the text between them stays. "他(tā)来@了" becomes "他来了". Full-width brackets and a "(" that is
    // never closed are left alone.
    static const QRegularExpression note(QStringLiteral("\\([^)]*\\)"));
    QString clean = text;
    clean.remove(note);
    clean.remove(QLatin1Char('@'));
    return clean;
}

// Kind 0 is asked for when a part appears. In parts 0 to 2, kind 1 follows near the end of the
// preparation; in part 3, kind 1 goes with the preparation and kind 2 with the start of the
// speech. Other pairs give an empty string, on which playAudio() returns before loading.
QString MachineTestPage::promptAsset(int partIndex, int kind) {
    if (partIndex >= 0 && partIndex <= 2) {
        if (kind == 0) {
            return QStringLiteral("audio/real_mode_exam/test_prepare.mp3");
        }
        if (kind == 1) {
            return QStringLiteral("audio/real_mode_exam/du.mp3");
        }
    } else if (partIndex == 3) {
        switch (kind) {
            case 0:
                return QStringLiteral("audio/real_mode_exam/05test_04(2)_intro.mp3");
            case 1:
                return QStringLiteral("audio/real_mode_exam/05test_04(3)_intro.mp3");
            case 2:
                return QStringLiteral("audio/real_mode_exam/du.mp3");
            default:
                break;
        }
    }
    return {};
}

QWidget* MachineTestPage::buildUI() {
    // The tip's flag belongs to the page and not to the provider, so closing the tip has to call
    // rebuild() itself. The two text-size callbacks change the provider's state and leave the
    // redraw to the listener.
    QWidget* body = buildFrame(
        [this] {
            showTopTip_ = false;
            rebuild();
        },
        [this](ChangeTextSize option) { provider_.changeTextSize(option); },
        [this] { provider_.switchChangeTextSize(); }, kTestPageScrollDelay);
    // States that came before the frame existed were skipped by rebuild(); this call draws the
    // current one.
    rebuild();
    return body;
}

void MachineTestPage::rebuild() {
    if (!body_) {
        return;
    }
    const MachineTestModel& state = provider_.state();
    const int index = state.currentTestIndex;
    const bool interrupted = state.isInterrupt;
    const MachineTestPageArgs& input = steps_->args();
    QStringList articleChars;
    // These characters serve the log line alone. The empty check guards back(), which is undefined
    // on an empty list, and a null entry adds an empty string.
    if (!input.machineDyeWordPinData.empty()) {
        for (const auto& pin : input.machineDyeWordPinData.back()) {
            articleChars.append(pin ? pin->word.value_or(QString()) : QString());
        }
    }
    clog(QStringLiteral("articleStringArticleString: ") + articleChars.join(QString()));
    clog(QStringLiteral("currentTestIndex: ") + QString::number(index));
    const bool hasContent = index >= 0 && index < static_cast<int>(input.machineTestContent.size());
    clog(QStringLiteral("current.testContent: ") +
         (hasContent ? QString::fromStdString(input.machineTestContent[index].json().dump())
                     : QStringLiteral("null")));
    clog(QStringLiteral("buildUI lastIsInterrupt ") + testPageBool(lastIsInterrupt_) +
         QStringLiteral(" ,isInterrupt ") + testPageBool(interrupted));
    // A restarted part plays its prompts again.
    if (lastIsInterrupt_ && !interrupted) {
        playedAudioKeys_.clear();
    }
    // Stored after the comparison above, which looks for the change from true to false. Stored
    // earlier, the two values would be equal and the played prompts would never be cleared.
    lastIsInterrupt_ = interrupted;
    // The zero delay lets this rebuild finish before a prompt starts. Part and flag are captured
    // by value, so the prompt belongs to the state that scheduled it. Every rebuild schedules
    // this, and the played keys in playAudio() keep the prompt from sounding again.
    services_.delays.schedule(std::chrono::milliseconds(0), this, [this, index, interrupted] {
        if (!interrupted && index >= 0 && index <= 3) {
            startPrompt(index, 0);
        }
        followScrollAfter(kTestPageScrollDelay);
    });

    overlays_->banner()->setVisible(index <= 2 && showTopTip_);
    rebuildMaterial(state);
    rebuildBar(state);
    overlays_->showSizeSelect(state.isShowChangeTextSize, state.selectedTextSize);
    overlays_->scrollHint()->setVisible(index <= 2);
    refreshAppBar();
    // Comes last because it sizes the topic view that rebuildMaterial() may just have replaced.
    layoutBody();
}

void MachineTestPage::rebuildMaterial(const MachineTestModel& state) {
    const int index = state.currentTestIndex;
    const MachineTestPageArgs& input = steps_->args();
    const JsonValue content =
        index >= 0 && index < static_cast<int>(input.machineTestContent.size())
            ? input.machineTestContent[index]
            : JsonValue();
    const ChangeTextSize size = state.selectedTextSize;
    // The topic view lives for its part and interrupt flag; the rest for its part and size.
    const QString key = index == 3 ? QStringLiteral("3%1").arg(testPageBool(state.isInterrupt))
                                   : QStringLiteral("%1_%2").arg(index).arg(static_cast<int>(size));
    // In parts 0 to 2 a new size changes the key, say from "0_1" to "0_2", and the views are made
    // again. The topic view's key, such as "3false", has no size in it, so the size is handed to
    // the living view, which keeps its progress. The check of material_ forces a rebuild if the
    // widget has gone.
    if (key == materialKey_ && material_) {
        if (speech_) {
            speech_->setSelectedTextSize(size);
        }
        return;
    }
    materialKey_ = key;
    // The old views go later, but stop now.
    if (speech_) {
        speech_->retire();
    }
    clearTestPageLayout(column_);
    // Cleared by hand, as deleteLater() leaves the QPointer set until the event loop runs, and
    // layoutBody() would go on sizing the old view.
    speech_ = nullptr;
    auto* material = new QWidget();
    auto* box = new QVBoxLayout(material);
    box->setSpacing(0);
    const int side = qRound(setWidth(16));
    if (index == 0 || index == 1) {
        box->setContentsMargins(side, side, side, 0);
        std::vector<LineContentEntity> lines = machineExamTestLines(content);
        // A part without lines gets no grid, just the empty margins.
        if (!lines.empty()) {
            ArticleWidget::Options grid;
            grid.lineContentEntity = std::move(lines);
            grid.isWordWord = true;
            grid.isShowBorder = true;
            grid.crossAxisCount = getAxisCount(state);
            grid.follow = false;
            grid.isShowPy = false;
            grid.selectedTextSize = size;
            grid.evenRowTextColor = QColor::fromRgba(kTestPageEvenRow);
            box->addWidget(new ArticleWidget(std::move(grid)));
        }
    } else if (index == 2) {
        box->setContentsMargins(side, 0, side, 0);
        // Content that is missing or not a string gives an empty passage, since get<std::string>()
        // would throw on another JSON type.
        const QString passage = content.json().is_string()
                                    ? QString::fromStdString(content.json().get<std::string>())
                                    : QString();
        LongTextWithEllipsis::Options text;
        text.maxLength = 150;
        text.showToggle = false;
        text.initiallyExpanded = true;
        text.textSize = size;
        auto* article = new LongTextWithEllipsis(cleanDisplayArticleText(passage), text);
        article->setObjectName(QStringLiteral("passage"));
        article->setContentsMargins(0, -qRound(setWidth(10)), 0, 0);
        box->addWidget(article);
        DecoratedBox* note = testPageRoundedBox(QColor::fromRgba(kTestPageNote), 12,
                                                qRound(setWidth(8)), QBoxLayout::TopToBottom);
        CustomText::Options noteText;
        noteText.color = QColor::fromRgba(0x80203D40);
        noteText.softWrap = true;
        noteText.ellipsis = false;
        note->layout()->addWidget(
            new CustomText(QStringLiteral("评分范围为选读材料的前400个字，超出部分不测评。"),
                           font_config::textStyle(font_config::kNormalWeight, 13), noteText));
        auto* noteBox = new QWidget();
        auto* noteMargins = new QVBoxLayout(noteBox);
        // The column already has side margins of 16 units, so 12 - 16 = -4 lets the note reach 4
        // units past them on each side and sit 12 units from the edge.
        noteMargins->setContentsMargins(qRound(setWidth(12)) - side, 0, qRound(setWidth(12)) - side,
                                        0);
        noteMargins->addWidget(note);
        box->addWidget(noteBox);
    } else if (index == 3) {
        box->setContentsMargins(0, 0, 0, 0);
        QPointer<MachineTestPage> self(this);
        SpeechWidget::Options topic;
        topic.topics = machineExamTestTopics(content);
        // The two callbacks drive isReadySpeech: startPrepare() turns it off and startSpeech()
        // turns it on, which is what rebuildBar() waits for in part 3.
        topic.onSpeech = [self] {
            if (self) {
                self->startSpeech();
            }
        };
        topic.onPrepare = [self] {
            if (self) {
                self->startPrepare();
            }
        };
        topic.selectedTextSize = size;
        topic.countDownDelays = {5, 6};
        // Read once when the view is built; the flag is part of the key, so a change makes a new
        // view.
        topic.isInterrupt = state.isInterrupt;
        speech_ = new SpeechWidget(std::move(topic), services_.delays);
        speech_->setObjectName(key);
        // Half the screen's height.
        speech_->setMinimumHeight(std::max(1, height() / 2));
        box->addWidget(speech_);
    }
    column_->addWidget(material);
    column_->addSpacing(qRound(setWidth(60)));
    // The stretch takes up spare height, so short material stays at the top.
    column_->addStretch(1);
    material_ = material;
}

void MachineTestPage::rebuildBar(const MachineTestModel& state) {
    const int index = state.currentTestIndex;
    // Parts 0 to 2 have their bar at once; part 3 gets it when the speech begins. Other indexes
    // have none.
    const bool shown = (index >= 0 && index <= 2) || (index == 3 && state.isReadySpeech);
    const QString key =
        shown ? QString::number(index) + testPageBool(state.isInterrupt) : QString();
    // The key is the part and the interrupt flag, such as "0false", and is empty while no bar is
    // due. States that differ in other ways, the elapsed time for instance, leave the running bar
    // and its timer alone.
    if (key == barKey_ && (bar_ || !shown)) {
        return;
    }
    barKey_ = key;
    dropBar();
    bar_ = nullptr;
    if (!shown) {
        return;
    }
    const MachineTestPageArgs& input = steps_->args();
    const bool interrupted = state.isInterrupt;
    const bool fast = input.machineIsFastExam;
    QPointer<MachineTestPage> self(this);
    TestProgressBar::Options options;
    options.recordingVolume = services_.controls.recordingVolume;
    options.showSubmitDuration =
        testPageEntry(fast ? state.fastSubmitDurations : state.fullSubmitDurations, index);
    options.isInterrupt = interrupted;
    if (interrupted) {
        options.backgroundColor = QColor::fromRgba(kTestPageMain);
    }
    options.resultWidget = resultWidget();
    options.onTimeSpend = [self](int seconds) {
        if (self) {
            self->provider_.updateSubTestTime(seconds);
        }
    };
    options.onPrepareTimeSpend = [self, index](int remaining) {
        clog(QStringLiteral("onPrepareTimeSpend ") + QString::number(remaining));
        // The cue before recording in parts 0 to 2. A second report of 1 does no harm, as
        // playAudio() skips a key it has already played. Part 3 gets its cue from startSpeech()
        // instead.
        if (self && index <= 2 && remaining == 1) {
            self->startPrompt(index, 1);
        }
    };
    const std::optional<int64_t> taskId = input.taskId;
    // Both callbacks keep the flag the bar was built with, so a bar made during an interruption
    // neither starts nor submits a recording. When the flag clears, the key changes and a working
    // bar takes its place.
    auto* bar = new TestProgressBar(
        [self, interrupted] {
            if (self && !interrupted) {
                self->startRecording();
            }
        },
        [self, interrupted, taskId] {
            if (self && !interrupted) {
                self->services_.tasks.start(self->steps_->stopRecording(true, false, taskId));
            }
        },
        state.prepareDuration(index),
        testPageEntry(fast ? state.fastTimeLimits : state.fullTimeLimits, index),
        std::move(options));
    bar->setObjectName(key);
    bar_ = bar;
    barHolder_ = bottomWidget(bar, body_);
    barHolder_->show();
}

QWidget* MachineTestPage::resultWidget() {
    return new TestPageResultArea(*this, provider_, steps_->args().isSingleTest);
}

// An unchanged value emits nothing, so the result area is not redrawn and its score animation does
// not begin again.
void MachineTestPage::setShowResult(bool shown) {
    if (showResult_ == shown) {
        return;
    }
    showResult_ = shown;
    emit showResultChanged(shown);
}

void MachineTestPage::startRecording() {
    // Puts the result area back to the dots before a new recording.
    setShowResult(false);
    const MachineTestModel& state = provider_.state();
    const int index = state.currentTestIndex;
    const std::vector<JsonValue>& data = steps_->args().machineTestData;
    QString text;
    int type = index;
    if (index <= 1) {
        text = machineExamTestText(data, index);
    } else {
        // The bar of part 3 is built once isReadySpeech is true, so its recording normally carries
        // the fixed text instead of one from the test data.
        text = state.isReadySpeech ? QStringLiteral("命题说话") : machineExamTestText(data, index);
        // Types 0 to 2 equal the part index, and anything above 2 is sent as 3.
        type = index == 2 ? 2 : 3;
    }
    clog(QStringLiteral("startRecording testString ") + text);
    services_.tasks.start(provider_.startRecording(text, type));
}

void MachineTestPage::startPrepare() {
    clog(QStringLiteral("startPrepare"));
    // Takes the bar away while the topic is being prepared; startSpeech() brings it back.
    provider_.setReadySpeech(false);
    startPrompt(3, 1);
}

void MachineTestPage::startSpeech() {
    startPrompt(3, 2);
    // This state change runs rebuild(), which creates the recording bar, so the cue has been
    // requested before the bar exists.
    provider_.setReadySpeech(true);
}

void MachineTestPage::startPrompt(int partIndex, int kind) {
    services_.tasks.start(playAudio(partIndex, kind));
}

QCoro::Task<void> MachineTestPage::playAudio(int partIndex, int kind) {
    const QString key = QString::number(partIndex) + QLatin1Char('-') + QString::number(kind);
    const QString detail = QStringLiteral("index ") + QString::number(partIndex) +
                           QStringLiteral(" ,type ") + QString::number(kind);
    if (playedAudioKeys_.count(key) > 0) {
        clog(QStringLiteral("playAudio already played ") + detail + QStringLiteral(" ,skip"));
        co_return;
    }
    // Marked before the load is awaited, so a second call during loading is skipped. Pairs without
    // an asset and failed loads stay marked too, and are not tried again until an interruption
    // ends and the set is cleared.
    playedAudioKeys_.insert(key);
    const QString asset = promptAsset(partIndex, kind);
    clog(QStringLiteral("playAudio ") + detail + QStringLiteral(" ,source ") + asset);
    if (asset.isEmpty()) {
        co_return;
    }
    // The page may be destroyed while the load is awaited. From here on the coroutine uses locals
    // alone and no member, and the QPointer tells whether the service is still there.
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
    // Replaces the handler of the previous prompt. The text is captured by value because the
    // handler outlives this coroutine.
    service->onError = [detail](const QString& error) {
        clog(QStringLiteral("playAudio onError ") + detail + QStringLiteral(" ,error:") + error);
    };
}

void MachineTestPage::layoutBody() {
    ReadingTestPage::layoutBody();
    // The base class lays the body out first, so its height is up to date here: 700 gives the
    // topic view at least 350. The lower limit of 1 covers a body that has no height yet.
    if (body_ && speech_) {
        speech_->setMinimumHeight(std::max(1, body_->height() / 2));
    }
}
