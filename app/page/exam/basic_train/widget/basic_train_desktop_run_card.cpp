/*
 * Shows the state of the shared run provider and follows its changes. The constructor builds the
 * fixed parts once, then a listener passes state changes to rebuild(), which brings the progress,
 * the words, the sample and the action area in line with one and the same state. The card adds
 * little state of its own: the progress last drawn, and the two introduction flags, one of which
 * holds back auto-play. The introduction points at a word widget, so it is tried after words have
 * been shown, through the scheduler. The destructor detaches from the provider first, then drops a
 * recording and clears the run.
 */
#include "page/exam/basic_train/widget/basic_train_desktop_run_card.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/basic_train/widget/basic_train_intro.h"
#include "utils/clog.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kDesktopTrainText = 0xFF203D40;
constexpr int kDesktopTrainColumns = 5;

// Scales a design width to the screen and rounds it, since layout margins and spacings take whole
// pixels.
int desktopRunPx(qreal design) {
    return qRound(SizeExtension::setWidth(design));
}

}  // namespace

BasicTrainDesktopRunCard::BasicTrainDesktopRunCard(BasicTrainDesktopRunArgs args, TaskSet& tasks,
                                                   SpUtil& preferences, const TermServices& terms,
                                                   QWidget* parent)
    : BasicTrainDesktopRun(parent),
      args_(std::move(args)),
      tasks_(tasks),
      preferences_(preferences),
      terms_(terms),
      provider_(globalProvider().readNotifier(basicTrainTestProvider)) {
    // Built before the listener is added: rebuild() uses the slots without null checks, so a
    // notification must not come before they exist.
    build();
    listener_ = provider_.addListener(
        [this](const BasicTrainTestModel& previous, const BasicTrainTestModel& next) {
            onStateChanged(previous, next);
        });
    const BasicTrainTestDesktopPageArgs& page = args_.page;
    // Started after the listener is on, so that the state changes it makes reach the card. A page
    // without a word count asks for 100.
    tasks_.start(provider_.initData(page.basicTrainType, page.subTypeIndex, page.taskId,
                                    page.trainTypeModelEntity, page.wordCount.value_or(100)));
}

BasicTrainDesktopRunCard::~BasicTrainDesktopRunCard() {
    // Taken off first, so that the state changes made by the steps below do not rebuild a card
    // that is being destroyed.
    provider_.removeListener(listener_);
    // The provider is shared and goes on after this card; a callback left in it could be called
    // once the widgets are gone.
    provider_.onActionClick = nullptr;
    provider_.onRecordStart = nullptr;
    // A page that goes another way than the quit question (a tab change) takes its microphone
    // with it.
    dropRecording();
    // Comes after dropRecording(), which reads the training state to learn whether there is a
    // recording to stop.
    provider_.clear();
}

int BasicTrainDesktopRunCard::progressNumber(const BasicTrainTestModel& state) {
    // Without a paper the finished count is 0, so group 1 is shown. With 10 groups, 3 finished
    // gives 4, and 10 finished gives min(11, 10) = 10.
    const int64_t overCount = state.trainAiPaper ? state.trainAiPaper->overCount : 0;
    return static_cast<int>(std::min<int64_t>(overCount + 1, state.subCount));
}

QString BasicTrainDesktopRunCard::progressText() const {
    // Uses the numbers last drawn and not the provider's state, so the text agrees with the row on
    // screen.
    return QStringLiteral("练习进度 ") + QString::number(shownProgress_) + u'/' +
           QString::number(shownGroups_);
}

void BasicTrainDesktopRunCard::updateProgress() {
    provider_.updateProgress();
}

void BasicTrainDesktopRunCard::dropRecording() {
    // Does nothing when no recording is on, so it can be called at any moment. The stop is handed
    // to the task set and not awaited, which lets the destructor use it too.
    if (isRecording()) {
        tasks_.start(provider_.stopRecording(true));
    }
}

void BasicTrainDesktopRunCard::pauseSample() {
    sample_->pause(true);
}

void BasicTrainDesktopRunCard::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(9);
    auto* card = new DecoratedBox(white);
    card->setObjectName(QStringLiteral("basicTrainCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(desktopRunPx(80), desktopRunPx(16), desktopRunPx(80),
                               desktopRunPx(16));
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addSpacing(desktopRunPx(16));

    // The grid keeps the callback, so it holds a QPointer, which turns null once the card is
    // destroyed.
    QPointer<BasicTrainDesktopRunCard> self(this);
    BasicTrainWordGrid grid;
    grid.columns = kDesktopTrainColumns;
    grid.wordHeightPadding = 3.0;
    grid.showPinyin = args_.page.showPinyin;
    grid.onShowWordSheet = [self] {
        if (self) {
            self->onShowWordSheet();
        }
    };
    grid.terms = &terms_;
    words_ = new BasicTrainWordSlot(std::move(grid));
    column->addWidget(words_);
    column->addSpacing(desktopRunPx(16));
    // The reading stays with its key: a recording's start empties the path, not the reading.
    sample_ = new BasicTrainSampleSlot(args_.media, false);
    sample_->attachTo(provider_);
    column->addWidget(sample_);
    column->addStretch(1);

    actionArea_ =
        new BasicTrainTestActionArea(BasicTrainTestActionCallbacks::forRun(provider_),
                                     args_.media.scheduler, BasicTrainTestActionStyle::desktop());
    column->addWidget(actionArea_);
    column->addSpacing(desktopRunPx(10));
    outer->addWidget(card, 1);
    // Needs the progress holder and the three slots made above, so it has to stay the last step.
    rebuild();
}

QWidget* BasicTrainDesktopRunCard::buildHeader() {
    auto* header = new QWidget();
    auto* stack = new QGridLayout(header);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* title =
        CustomText::styled(args_.title, font_config::kMediumWeight, 16, kDesktopTrainText);
    title->setObjectName(QStringLiteral("trainTitle"));
    // The title and the progress share one grid cell, so the title is centred on the full header
    // width, however wide the progress gets.
    stack->addWidget(title, 0, 0, Qt::AlignCenter);
    progressHolder_ = new QHBoxLayout();
    progressHolder_->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(progressHolder_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return header;
}

void BasicTrainDesktopRunCard::onStateChanged(const BasicTrainTestModel& previous,
                                              const BasicTrainTestModel& next) {
    if (previous.currentTrainState != next.currentTrainState) {
        clog(QStringLiteral("TrainStatus changed: ") + trainStatusName(previous.currentTrainState) +
             QStringLiteral(" -> ") + trainStatusName(next.currentTrainState));
    }
    rebuild();
}

void BasicTrainDesktopRunCard::rebuild() {
    const BasicTrainTestModel& state = provider_.state();
    rebuildProgress(state);
    rebuildWords(state);
    // The third argument needs prepared audio and a group not yet started. The fourth adds the
    // page's auto-play setting and no open introduction, so it is never true while the third is
    // false.
    sample_->follow(state.audioPlayerKey, state.currentAudioPath,
                    state.audioPrepared && state.currentTrainState == TrainStatus::notStart,
                    autoPlayIn(state));
    BasicTrainTestActionLook look;
    look.state = state.currentTrainState;
    look.wrongState = state.wrongState;
    look.score = state.currentSubScore;
    actionArea_->setLook(look);
}

void BasicTrainDesktopRunCard::rebuildProgress(const BasicTrainTestModel& state) {
    const int number = progressNumber(state);
    // The provider notifies for many reasons, so the row is remade just when a number in it
    // differs, as from 3/10 to 4/10, or when there is no row yet.
    if (progress_ && number == shownProgress_ && state.subCount == shownGroups_) {
        return;
    }
    shownProgress_ = number;
    shownGroups_ = state.subCount;
    if (progress_) {
        // deleteLater() leaves the old row alive until the event loop runs; unless hidden, it
        // would be seen beside the new one.
        progress_->hide();
        progress_->deleteLater();
    }
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("trainProgress"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CustomText::styled(QStringLiteral("练习进度 "), font_config::kNormalWeight,
                                         14, kDesktopTrainText),
                      0, Qt::AlignBottom);
    layout->addWidget(CustomText::styled(QString::number(number), font_config::kBoldWeight, 20,
                                         kDesktopTrainText),
                      0, Qt::AlignBottom);
    layout->addWidget(CustomText::styled(QStringLiteral("/") + QString::number(state.subCount),
                                         font_config::kNormalWeight, 14, kDesktopTrainText),
                      0, Qt::AlignBottom);
    progress_ = row;
    progressHolder_->addWidget(row);
}

void BasicTrainDesktopRunCard::rebuildWords(const BasicTrainTestModel& state) {
    const TrainStatus status = state.currentTrainState;
    const bool tappable = status != TrainStatus::processing && status != TrainStatus::analyzing;
    // show() stands first in the condition because it has to run on each rebuild; the other tests
    // decide just whether the introduction is tried.
    if (!words_->show(state.currentSubIndex, BasicTrainWordSlot::pinsOf(state, false), tappable) ||
        introAttempted_ || state.testWordList->empty()) {
        return;
    }
    QPointer<BasicTrainDesktopRunCard> self(this);
    // The delay of 0 lets the current call finish, as new word widgets may have no size yet and
    // the introduction is refused for such a word. If several calls get queued,
    // checkAndShowIntro() lets the first one through.
    args_.media.scheduler->schedule(std::chrono::milliseconds(0), this, [self] {
        if (self) {
            self->checkAndShowIntro();
        }
    });
}

bool BasicTrainDesktopRunCard::autoPlayIn(const BasicTrainTestModel& state) const {
    return args_.page.autoPlay && !introShowing_ && state.audioPrepared &&
           state.currentTrainState == TrainStatus::notStart;
}

bool BasicTrainDesktopRunCard::isRecording() const {
    const TrainStatus status = provider_.state().currentTrainState;
    return status == TrainStatus::preparing || status == TrainStatus::processing;
}

void BasicTrainDesktopRunCard::onShowWordSheet() {
    sample_->pause(true);
    // Not started again: the learner goes on with "立即跳转".
    actionArea_->nextGroupCountDown().stop();
}

void BasicTrainDesktopRunCard::checkAndShowIntro() {
    if (introAttempted_) {
        return;
    }
    // Set before the attempt and kept even if nothing opens, so one card tries once.
    introAttempted_ = true;
    QPointer<BasicTrainDesktopRunCard> self(this);
    // The pause runs inside this call and may hold `this` directly; the dismissal comes later,
    // when the card may be gone, and goes through the QPointer.
    introShowing_ = showBasicTrainIntroOnce(
        preferences_, words_->words(), provider_.state(), true, [this] { sample_->pause(true); },
        [self] {
            if (self) {
                self->onIntroDismissed();
            }
        });
    if (introShowing_) {
        rebuild();  // no auto-play under the introduction
    }
}

void BasicTrainDesktopRunCard::onIntroDismissed() {
    dismissDialog(QString::fromLatin1(kBasicTrainIntroTag));
    // Cleared before rebuild(), since autoPlayIn() reads it. play() is then called whatever the
    // page's auto-play setting.
    introShowing_ = false;
    rebuild();
    sample_->play();
}
