/*
 * Shows one run on the desktop as a view over the provider's state. The constructor subscribes and
 * initStateAsync starts the run; from then on state changes arrive in onStateChanged, which
 * redraws the card and the pause control and replaces the action only when its key differs. Taps
 * go the other way, into provider calls whose effects come back through the same listener. The
 * back control and a tab change both leave through askToQuit. The desktop shell's exam-testing
 * flag is raised when the run starts and lowered once it is quit and again after the page is
 * destroyed.
 */
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_desktop_page.h"

#include <algorithm>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_page_parts.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using namespace intensive_train_colors;

// Scales a design length and rounds it to whole pixels, because margins, spacings and layouts take
// ints.
int px(qreal design) {
    return qRound(setWidth(design));
}

using intensive_train_parts::circle;
using intensive_train_parts::column;
using intensive_train_parts::pageText;
using intensive_train_parts::redDotLine;
using intensive_train_parts::replaceIn;
using intensive_train_parts::row;

}  // namespace

IntensiveTrainTestDesktopPage::IntensiveTrainTestDesktopPage(const TrainingServices& services,
                                                             IntensiveTrainTestDesktopPageArgs args,
                                                             MediaEnvironment media,
                                                             QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      IntensiveTrainPageViews(this, globalProvider().readNotifier(intensiveTrainTestProvider)),
      services_(services),
      args_(std::move(args)),
      media_(std::move(media)) {
    // The callback holds a bare this, so the id is kept for the destructor, which must remove the
    // listener before the page is gone.
    listener_ = provider_.addListener(
        [this](const IntensiveTrainTestModel& previous, const IntensiveTrainTestModel& next) {
            onStateChanged(previous, next);
        });
}

IntensiveTrainTestDesktopPage::~IntensiveTrainTestDesktopPage() {
    // The listener goes first, so state changes made by the two provider calls below do not reach
    // a page that is being torn down. The stop is handed to the task set because a destructor
    // cannot await it.
    provider_.removeListener(listener_);
    services_.tasks.start(provider_.stopRecording(true));
    provider_.clear();
    // The flag is lowered on a later turn of the event loop, outside this destructor. The timer's
    // context is the toast object and the lambda captures nothing, since a timer tied to this page
    // would be cancelled along with it.
    QTimer::singleShot(0, &toastUtils(), [] { desktopShellCalls().setExamTesting(false); });
}

// The returned function may be called after the page is gone, hence the guarded pointer. The
// const_cast is needed because this override is const while back() changes the run.
std::function<void()> IntensiveTrainTestDesktopPage::onBack() const {
    QPointer<IntensiveTrainTestDesktopPage> self(const_cast<IntensiveTrainTestDesktopPage*>(this));
    return [self] {
        if (self) {
            self->back();
        }
    };
}

void IntensiveTrainTestDesktopPage::initStateAsync() {
    desktopShellCalls().setExamTesting(true);
    services_.tasks.start(startRun());
}

// Loads the run with a blank resume, then writes the page's arguments into the state and starts at
// word 0, so this page begins at the first word whatever was done before.
QCoro::Task<void> IntensiveTrainTestDesktopPage::startRun() {
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    IntensiveTrainResume fresh;
    co_await provider_.initData(args_.intensiveTrainType, args_.taskId, std::move(fresh));
    // The page can be destroyed while initData is awaited. Everything below reaches through this,
    // so the coroutine has to end here in that case.
    if (!self) {
        co_return;
    }
    IntensiveTrainTestModel& model = provider_.mutableState();
    // A missing list becomes an empty one, because progressNumber and buildHeader dereference
    // wordsList without a check. A given list is shared with the arguments, not copied.
    model.wordsList =
        args_.wordsList ? args_.wordsList : std::make_shared<IntensiveTrainTestModel::Words>();
    model.autoPlay = args_.autoPlay;
    model.vsResult = args_.vsResult;
    model.resultShowTime = args_.resultShowTime;
    provider_.initTrainProcess(0);
}

// Nobody waits for the answer here, so the callback does nothing; the quit itself is carried out
// by askToQuit.
void IntensiveTrainTestDesktopPage::back() {
    askToQuit([](bool) {});
}

// Suspends until askToQuit's callback is called: with true once quitExam has finished, with false
// when the learner chooses to stay.
QCoro::Task<bool> IntensiveTrainTestDesktopPage::mayLeave() {
    LeaveAnswer answer;
    askToQuit(answer.decide());
    co_return co_await answer.choice();
}

// Stops what is in progress, pauses the run and then asks. The same changeExamStatus call both
// pauses and resumes, so it is made here only while training is true; a run that is already paused
// would otherwise go on behind the dialog. The cancel callback makes the call again to continue.
void IntensiveTrainTestDesktopPage::askToQuit(std::function<void(bool left)> decided) {
    provider_.stopForExitIfNeeded();
    if (provider_.state().training) {
        provider_.changeExamStatus(false);
    }
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    showConfirmQuitIntensiveTrainDesktopDialog(
        [self, decided] {
            if (self) {
                self->services_.tasks.start(quitAndTell(self->provider_, decided));
            }
        },
        [self, decided] {
            if (self) {
                self->provider_.changeExamStatus(false);
            }
            decided(false);
        });
}

// Static, with the callback taken by value, so the coroutine does not depend on the page: quitting
// leaves the page, which may be destroyed while quitExam is still awaited.
QCoro::Task<void> IntensiveTrainTestDesktopPage::quitAndTell(
    IntensiveTrainTestProvider& run, std::function<void(bool left)> decided) {
    co_await run.quitExam();
    // The run is over: the running-test flag no longer holds a tab change that waits on this.
    desktopShellCalls().setExamTesting(false);
    decided(true);
}

int IntensiveTrainTestDesktopPage::progressNumber(const IntensiveTrainTestModel& state) {
    const int count = static_cast<int>(state.wordsList->size());
    // Has to come before the clamp: with a count of 0 its bounds would be 1 and 0, which
    // std::clamp does not allow. With 10 words, index 0 gives 1, and index 10, one past the end,
    // gives 10 instead of 11.
    if (count == 0) {
        return 0;
    }
    return std::clamp(state.currentWordIndex + 1, 1, count);
}

// A message from the run takes precedence over the word's own count. The list's size tells
// buildErrorTip how to draw it: a wrongExtent of 4 gives three texts with "4" in the middle, while
// 3 still gives the single low-score text.
QStringList IntensiveTrainTestDesktopPage::errorTipTexts(const IntensiveTrainTestModel& state) {
    if (!state.trainErrorMessage.isEmpty()) {
        return {state.trainErrorMessage};
    }
    const TestWord word = state.currentWord();
    if (word.wrongExtent > 3) {
        return {QStringLiteral("连续读错"), QString::number(word.wrongExtent),
                QStringLiteral("次")};
    }
    return {QStringLiteral("测试分数过低，可以再测一次哦~")};
}

// Lays out empty holders first and fills them through the three rebuilds at the end. Later state
// changes can then swap the content of one holder while the layout around it stays.
QWidget* IntensiveTrainTestDesktopPage::buildUI() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, px(10));
    layout->setSpacing(px(12));

    DecoratedBox* card = makeCard();
    cardLayout_ = new QVBoxLayout(card);
    cardLayout_->setContentsMargins(px(24), px(20), px(24), px(24));
    cardLayout_->setSpacing(0);
    headerHolder_ = new QVBoxLayout();
    polyphoneHolder_ = new QVBoxLayout();
    wordHolder_ = new QVBoxLayout();
    actionHolder_ = new QVBoxLayout();
    cardLayout_->addLayout(headerHolder_);
    cardLayout_->addSpacing(px(40));
    cardLayout_->addLayout(polyphoneHolder_);
    cardLayout_->addSpacing(px(12));
    cardLayout_->addLayout(wordHolder_);
    cardLayout_->addStretch();
    cardLayout_->addLayout(actionHolder_);
    layout->addWidget(card, 1);
    pauseHolder_ = new QVBoxLayout();
    pauseHolder_->setAlignment(Qt::AlignHCenter);
    layout->addLayout(pauseHolder_);

    rebuildCard();
    rebuildPause();
    rebuildAction();
    return body;
}

void IntensiveTrainTestDesktopPage::onStateChanged(const IntensiveTrainTestModel& previous,
                                                   const IntensiveTrainTestModel& next) {
    // The state can change before buildUI has made the card and its holders. Such a change is not
    // lost, because buildUI draws from the state as it is then.
    if (!card_) {
        return;
    }
    rebuildCard();
    rebuildPause();
    // The action is left alone while its key is unchanged, since a new one would start its players
    // and rings over.
    if (actionKey(next) != actionKey_) {
        rebuildAction();
    } else if (next.currentTrainStatus == TrainStatus::vsAudio &&
               next.playMyAudio != previous.playMyAudio) {
        // playMyAudio is not part of the key, so in the compare step the existing player is told
        // to follow it instead of being replaced.
        intensive_train_parts::followMineAudio(player(vsMineAudioKey), next, provider_);
    }
}

void IntensiveTrainTestDesktopPage::rebuildCard() {
    const IntensiveTrainTestModel& state = provider_.state();
    QPointer<QWidget> header = header_;
    replaceIn(headerHolder_, header, buildHeader(state));
    header_ = header;

    TestWord word = state.currentWord();
    rebuildPolyphoneBadge(word,
                          QStringLiteral("assets/image/windows/basicstrain_ic_polyphone.png"));

    // replaceIn works on a pointer to a plain QWidget, while wordView_ points to the derived view.
    // A temporary therefore carries the old view in, and wordView_ is set to the new one
    // afterwards.
    QPointer<QWidget> words = wordView_.data();
    auto* view = new IntensiveTrainWordView(word, state.dyeList, args_.showPinyin);
    view->setObjectName(QStringLiteral("wordView"));
    replaceIn(wordHolder_, words, view);
    wordView_ = view;
}

QWidget* IntensiveTrainTestDesktopPage::buildHeader(const IntensiveTrainTestModel& state) {
    auto* header = new QWidget();
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* left = new QWidget();
    auto* leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->setSpacing(px(4));
    const QString number = QString::number(progressNumber(state));
    const QString count = QString::number(state.wordsList->size());
    // Keeps the whole text in one string, such as "3/10" for index 2 of 10 words, while the screen
    // shows it as separately styled labels.
    progressText_ = number + u'/' + count;
    leftRow->addWidget(pageText(QStringLiteral("练习进度:"), 14, kText), 0, Qt::AlignBottom);
    leftRow->addWidget(pageText(number, 28, kAccent, font_config::kBoldWeight), 0, Qt::AlignBottom);
    leftRow->addWidget(pageText(QStringLiteral("/") + count, 14, 0x99203D40), 0, Qt::AlignBottom);
    leftRow->addSpacing(px(12));
    collectHolder_ = new QHBoxLayout();
    leftRow->addLayout(collectHolder_);
    grid->addWidget(left, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(pageText(args_.title, 18, kText, font_config::kMediumWeight), 0, 1,
                    Qt::AlignCenter);
    // The empty third column stretches as much as the first, which keeps the title centred as long
    // as the left part fits its share.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    // The previous collect control sits in the outgoing header and goes away with it. Forgetting
    // it makes rebuildCollect start afresh in the new collectHolder_.
    collect_ = nullptr;
    rebuildCollect();
    return header;
}

// Joins the values that decide whether the action must be replaced. training is not among them, so
// a pause alone does not alter the key. finished() is read from the provider and not from the
// argument, so a key is meaningful only for the provider's current state.
QString IntensiveTrainTestDesktopPage::actionKey(const IntensiveTrainTestModel& state) const {
    return trainStatusName(state.currentTrainStatus) + u'|' +
           QString::number(state.currentWordIndex) + u'|' + state.currentWord().word + u'|' +
           (state.autoPlay ? u'1' : u'0') + u'|' + (provider_.finished() ? u'1' : u'0') + u'|' +
           state.myAudioUrl;
}

void IntensiveTrainTestDesktopPage::rebuildAction() {
    const IntensiveTrainTestModel& state = provider_.state();
    // Taken from the same state the action is built from, so the next onStateChanged compares
    // against what is on screen.
    actionKey_ = actionKey(state);
    intensive_train_parts::StepActionParts parts;
    parts.page = this;
    parts.run = &provider_;
    parts.media = media_;
    parts.playsSample = state.autoPlay;
    // The cast drops fractions: 4.5 seconds would give a ring of 4.
    parts.ringSeconds = static_cast<int>(state.resultShowTime);
    parts.recordingStep = [this](TrainStatus status) { return buildRecording(status); };
    parts.errorTip = [this] { return buildErrorTip(provider_.state()); };
    parts.finish = [this] { finishFromAction(media_.scheduler); };
    showAction(intensive_train_parts::stepAction(state, parts));
}

// Builds the stop button of the recording step. A tap only tells the provider to stop; the page
// moves on when the resulting state change reaches the listener.
QWidget* IntensiveTrainTestDesktopPage::buildRecording(TrainStatus status) {
    // The count-in shows nothing here.
    if (status != TrainStatus::recording) {
        return nullptr;
    }
    DecoratedBox* red = circle(kPoor, 64);
    auto* centre = new QVBoxLayout(red);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(circle(0xFFFFFFFF, 24), 0, Qt::AlignCenter);
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    QWidget* tap = onCustomClick(red, [self] {
        if (self) {
            self->provider_.stopRecordingManually();
        }
    });
    tap->setObjectName(QStringLiteral("action_recording"));
    return column({tap, redDotLine(QStringLiteral("正在录音"))}, 12);
}

QWidget* IntensiveTrainTestDesktopPage::buildErrorTip(const IntensiveTrainTestModel& state) {
    const QStringList texts = errorTipTexts(state);
    QWidget* content = nullptr;
    // Three texts mean a count between two words, so the number alone gets the stronger colour.
    if (texts.size() == 3) {
        content = row({pageText(texts[0], 14, kFair), pageText(texts[1], 14, kPoor),
                       pageText(texts[2], 14, kFair)},
                      0);
    } else {
        content = pageText(texts.value(0), 14, kFair);
    }
    return intensiveTip(content);
}
