/*
 * Shows one basic-training run and passes what happens on the page back to the run's notifier. The
 * constructor subscribes to the notifier and starts loading; after that each published state goes
 * through onStateChanged() to rebuild(), which pushes it into widgets that buildUI() creates once.
 * States published before buildUI() has run are not drawn, and the rebuild at its end catches up
 * with them. Leaving, going to the background and the word sheet pause or stop audio, recording
 * and count-downs. The notifier comes from the global container, so the destructor has to detach
 * the page and clear the run.
 */
#include "page/exam/basic_train/basic_train_test_page.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "common/manager/evaluation_manager.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/basic_train/widget/basic_train_intro.h"
#include "utils/clog.h"
#include "utils/test/train_utils.h"
#include "utils/wakelock_utils.h"
#include "widget/bottom_sheet/bottom_train_feedback_sheet.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

// The values are 0xAARRGGBB. The leading FF matters because QColor::fromRgba() reads the alpha as
// well, and 00 there would make the mark invisible.
constexpr QRgb kBasicTrainPageText = 0xFF203D40;
constexpr QRgb kBasicTrainPageInaccurate = 0xFFFFA501;
constexpr QRgb kBasicTrainPageWrong = 0xFFFF5259;

// Returns a widget without a parent; the layout it is added to takes it over, and the square and
// label go with it.
QWidget* basicTrainLegendEntry(QRgb colour, const QString& label) {
    auto* entry = new QWidget();
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(4)));
    BoxDecoration square;
    square.color = QColor::fromRgba(colour);
    square.borderRadius = BorderRadius::circular(2);
    auto* box = new DecoratedBox(square);
    const int side = qRound(setWidth(10));
    box->setFixedSize(side, side);
    row->addWidget(box, 0, Qt::AlignVCenter);
    row->addWidget(CustomText::styled(label, font_config::kNormalWeight, 12, kBasicTrainPageText),
                   0, Qt::AlignVCenter);
    return entry;
}

}  // namespace

// `services` is kept by reference and has to outlive the page, while `args` and `media` are moved
// in.
BasicTrainTestPage::BasicTrainTestPage(const TrainingServices& services,
                                       BasicTrainTestPageArgs args, MediaEnvironment media,
                                       QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(basicTrainTestProvider)) {
    // Keeps the screen awake for as long as the page exists; the destructor ends it.
    WakelockUtils::enable();
    // Subscribed before initData() starts, so no state of the loading is missed. The listener
    // holds a plain `this`, which is why the destructor must remove it.
    listener_ = provider_.addListener(
        [this](const BasicTrainTestModel& previous, const BasicTrainTestModel& next) {
            onStateChanged(previous, next);
        });
    services_.tasks.start(provider_.initData(args_.basicTrainType, args_.subTypeIndex, args_.taskId,
                                             args_.trainTypeModelEntity, args_.wordCount));
    // Only a run of picked single items that came with a card is remembered as the last one.
    if (args_.basicTrainType == BasicTrainType::single && args_.trainTypeModelEntity) {
        services_.practice.saveLastSingleTrain(*args_.trainTypeModelEntity);
    }
}

// The listener goes first, so that no state change made while clearing can reach widgets that are
// being destroyed. The two callbacks are emptied because the notifier calls them whenever they are
// set, which could otherwise happen after the page is gone.
BasicTrainTestPage::~BasicTrainTestPage() {
    WakelockUtils::disable();
    provider_.removeListener(listener_);
    provider_.onActionClick = nullptr;
    provider_.onRecordStart = nullptr;
    provider_.clear();
    EvaluationManager::instance().stop();
}

// A single-item run with a card is named by its syllable, or else by its items: items a and b give
// the prefix followed by "a,b". Another type with a non-zero sub-type is named by that sub-type.
// Everything else, including a single-item run without a card, takes the label of its type. An
// index outside the sub-type list leaves the title empty.
QString BasicTrainTestPage::titleOf(const BasicTrainTestPageArgs& args) {
    const std::optional<TrainTypeModelEntity>& card = args.trainTypeModelEntity;
    const QString prefix = QStringLiteral("专项训练");
    QString title;
    if (args.basicTrainType == BasicTrainType::single && card) {
        const QString combinePy = card->combinePy.value_or(QString());
        const std::vector<SelectSingleContent> items =
            card->selectSingleContentList.value_or(std::vector<SelectSingleContent>());
        if (!combinePy.isEmpty()) {
            title = prefix + combinePy;
        } else if (!items.empty()) {
            QStringList contents;
            for (const SelectSingleContent& item : items) {
                contents.append(item.content);
            }
            title = prefix + contents.join(u',');
        }
    } else if (card && args.subTypeIndex != 0) {
        const std::vector<QString> subTypes = card->subTypeList.value_or(std::vector<QString>());
        if (args.subTypeIndex > 0 && args.subTypeIndex < static_cast<int>(subTypes.size())) {
            title = prefix + subTypes[args.subTypeIndex];
        }
    } else {
        title = TrainUtils::getBasicTrainLabel(args.basicTrainType);
    }
    // The limit applies before the dots are added: a title of 15 characters stays whole, one of 20
    // keeps its first 15 and becomes 18 long. The prefix uses 4 of the 15.
    if (title.size() > kTitleMaxLength) {
        title = title.left(kTitleMaxLength) + QStringLiteral("...");
    }
    return title;
}

QString BasicTrainTestPage::setTitle() const {
    return titleOf(args_);
}

QWidget* BasicTrainTestPage::action() {
    QPointer<BasicTrainTestPage> self(this);
    QWidget* report =
        onCustomClick(CustomText::styled(QStringLiteral("报错"), font_config::kNormalWeight, 14,
                                         kBasicTrainPageText),
                      [self] {
                          if (!self) {
                              return;
                          }
                          // The model audio is paused before the sheet opens, so it does not play
                          // on underneath.
                          self->sample_->pause(true);
                          showTrainFeedbackBottomSheet(self->services_.tasks);
                      });
    report->setObjectName(QStringLiteral("errorReport"));
    // The link belongs to the returned holder. errorReport_ is a QPointer, so it turns null should
    // the holder be deleted before the page.
    errorReport_ = report;
    // The bar gives its action the whole row; the link sits in the row's middle.
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(report, 0, Qt::AlignVCenter);
    return holder;
}

// Lays out the column from top to bottom and keeps pointers to the parts that change. Later states
// alter these widgets and do not build new ones.
QWidget* BasicTrainTestPage::buildUI() {
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, qRound(setWidth(10)));
    column->setSpacing(0);

    progressBar_ = new QProgressBar();
    progressBar_->setObjectName(QStringLiteral("runProgress"));
    // Thousandths, because QProgressBar takes whole numbers: a progress of 0.25 is shown as 250.
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(qRound(setWidth(4)));
    progressBar_->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: #F0F3F5; }"
                       "QProgressBar::chunk { background: #2BC5D6; }"));
    column->addWidget(progressBar_);

    // The grid's callbacks check this pointer, so a sheet that closes after the page is gone does
    // nothing.
    QPointer<BasicTrainTestPage> self(this);
    BasicTrainWordGrid grid;
    grid.showPinyin = args_.showPinyin;
    grid.onShowWordSheet = [self] {
        if (self) {
            self->onShowWordSheet();
        }
    };
    grid.onDismissWordSheet = [self] {
        if (self) {
            self->onDismissWordSheet();
        }
    };
    // A pointer into the services, not a copy, so the services have to outlive the word slot too.
    grid.terms = &services_.controls.terms;
    words_ = new BasicTrainWordSlot(std::move(grid));
    auto* words = new QWidget();
    auto* wordHolder = new QVBoxLayout(words);
    const int side = qRound(setWidth(16));
    wordHolder->setContentsMargins(side, side, side, 0);
    wordHolder->addWidget(words_);
    column->addWidget(words);

    auto* player = new QWidget();
    auto* playerHolder = new QVBoxLayout(player);
    playerHolder->setContentsMargins(side, qRound(setWidth(12)), side, 0);
    sample_ = new BasicTrainSampleSlot(media_, true);
    sample_->attachTo(provider_);
    playerHolder->addWidget(sample_);
    column->addWidget(player);

    legend_ = buildLegend();
    column->addWidget(legend_);
    // The stretch takes the spare height and so holds the action area at the bottom.
    column->addStretch(1);

    // Created after all the other widgets, because rebuild() takes a null actionArea_ to mean that
    // the page is not built yet. The rebuild() below then shows whatever state the run has reached
    // meanwhile.
    actionArea_ = new BasicTrainTestActionArea(BasicTrainTestActionCallbacks::forRun(provider_),
                                               media_.scheduler);
    column->addWidget(actionArea_);
    rebuild();
    return body;
}

QWidget* BasicTrainTestPage::buildLegend() {
    auto* legend = new QWidget();
    legend->setObjectName(QStringLiteral("legend"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, qRound(setWidth(12)), 0, 0);
    row->setSpacing(qRound(setWidth(16)));
    // One stretch at each end keeps the two entries centred.
    row->addStretch();
    row->addWidget(basicTrainLegendEntry(kBasicTrainPageInaccurate, QStringLiteral("不准")));
    row->addWidget(basicTrainLegendEntry(kBasicTrainPageWrong, QStringLiteral("错读/漏读")));
    row->addStretch();
    // A hidden legend keeps its row, so the page does not jump.
    QSizePolicy keep = legend->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    legend->setSizePolicy(keep);
    return legend;
}

void BasicTrainTestPage::initStateAsync() {
    provider_.updateProgress();
}

// Only a change of status is logged, but the page is redrawn for any published state, whichever
// field changed.
void BasicTrainTestPage::onStateChanged(const BasicTrainTestModel& previous,
                                        const BasicTrainTestModel& next) {
    if (previous.currentTrainState != next.currentTrainState) {
        clog(QStringLiteral("TrainStatus changed: ") + trainStatusName(previous.currentTrainState) +
             QStringLiteral(" -> ") + trainStatusName(next.currentTrainState));
    }
    rebuild();
}

// Reads the notifier's current state and not a passed one, so it can be called at any time, also
// when only a flag of the page such as introShowing_ has changed.
void BasicTrainTestPage::rebuild() {
    if (!actionArea_) {
        return;
    }
    const BasicTrainTestModel& state = provider_.state();
    // The clamp is needed because QProgressBar ignores a value outside its range and would go on
    // showing the old one.
    progressBar_->setValue(qRound(std::clamp(state.progress, 0.0, 1.0) * 1000));
    rebuildWords(state);
    // Auto-play needs the page's setting, a player that takes taps and no introduction on screen.
    sample_->follow(state.audioPlayerKey, state.currentAudioPath, playerEnabledIn(state),
                    args_.autoPlay && playerEnabledIn(state) && !introShowing_);
    const TrainStatus status = state.currentTrainState;
    // The marks need explaining once a group is finished, and also after a failed attempt, where
    // wrongState is 1 or 2 while the status may be something else.
    legend_->setVisible(status == TrainStatus::finished || state.wrongState != 0);
    BasicTrainTestActionLook look;
    look.state = status;
    look.wrongState = state.wrongState;
    look.score = state.currentSubScore;
    actionArea_->setLook(look);
}

void BasicTrainTestPage::rebuildWords(const BasicTrainTestModel& state) {
    const DyeWordPinList pins = BasicTrainWordSlot::pinsOf(state, true);
    // Words take taps only before and after an attempt, so no word sheet can be opened while
    // recording is prepared, running or being analysed.
    const bool tappable = state.currentTrainState == TrainStatus::notStart ||
                          state.currentTrainState == TrainStatus::finished;
    // A false result ends the step here. The log below reads pins.front(), so it relies on show()
    // returning false for an empty list.
    if (!words_->show(state.currentSubIndex, pins, tappable)) {
        return;
    }
    clog(QStringLiteral("_buildWordWidget currentSubIndex ") +
         QString::number(state.currentSubIndex) + QStringLiteral(" ,dye ") +
         pins.front()->dye.value_or(QStringLiteral("null")));
    // Put off with a zero delay so that the introduction opens after this rebuild and not in the
    // middle of it. Several rebuilds may each schedule a check before the first one runs;
    // checkIntro() lets only the first through.
    if (!introChecked_) {
        QPointer<BasicTrainTestPage> self(this);
        media_.scheduler->schedule(std::chrono::milliseconds(0), this, [self] {
            if (self) {
                self->checkIntro();
            }
        });
    }
}

// Leaving notStart disables the player at once, so the model audio cannot be started while the
// learner is being recorded.
bool BasicTrainTestPage::playerEnabledIn(const BasicTrainTestModel& state) const {
    return state.currentTrainState == TrainStatus::notStart && state.audioPrepared;
}

void BasicTrainTestPage::onShowWordSheet() {
    // Noted before the pause below, after which the player would no longer report that it is
    // playing.
    resumeAudioAfterWordSheet_ = audioPlayer() && audioPlayer()->isPlaying();
    sample_->pause(true);
    actionArea_->nextGroupCountDown().pause();
}

void BasicTrainTestPage::onDismissWordSheet() {
    const TrainStatus status = provider_.state().currentTrainState;
    // Audio resumes only if the sheet interrupted it, auto-play is on and the attempt has not
    // started. Without auto-play it stays paused.
    if (args_.autoPlay && status == TrainStatus::notStart && resumeAudioAfterWordSheet_) {
        sample_->play();
    }
    // After a finished group the count-down to the next starts over, giving the full time again;
    // in other states it goes on from where it was paused.
    if (status == TrainStatus::finished) {
        actionArea_->nextGroupCountDown().reset();
    } else {
        actionArea_->nextGroupCountDown().resume();
    }
}

void BasicTrainTestPage::checkIntro() {
    if (introChecked_) {
        return;
    }
    // Set before the introduction is tried, so the check runs once per page whether or not
    // anything is shown.
    introChecked_ = true;
    QPointer<BasicTrainTestPage> self(this);
    introShowing_ = showBasicTrainIntroOnce(
        services_.preferences, words_->words(), provider_.state(), args_.showPinyin,
        [this] { sample_->pause(true); },
        [self] {
            if (self) {
                self->dismissIntro();
            }
        });
    if (introShowing_) {
        rebuild();  // no auto-play under the introduction
    }
}

// The flag is dropped before rebuild(), which reads it to decide on auto-play.
void BasicTrainTestPage::dismissIntro() {
    dismissDialog(QString::fromLatin1(kBasicTrainIntroTag));
    introShowing_ = false;
    rebuild();
    if (args_.autoPlay) {
        sample_->play();
    }
}

void BasicTrainTestPage::onBack() {
    const TrainStatus status = provider_.state().currentTrainState;
    // The recording is given up before the question is asked. A learner who then stays finds the
    // group back at its start, without a score.
    if (status == TrainStatus::processing || status == TrainStatus::preparing) {
        services_.tasks.start(provider_.stopRecording(true));
    }
    const auto& paper = provider_.state().trainAiPaper;
    // With at least one group finished the button offers to continue later; with none, or without
    // a paper, it only offers to quit.
    const bool started = paper && paper->overCount >= 1;
    showConfirmQuitTrainDialog(
        started ? QStringLiteral("稍后继续") : QStringLiteral("退出"), [] { ones().back(); },
        QStringLiteral("确定退出基础训练吗?"));
    sample_->pause(true);
}

void BasicTrainTestPage::didPageLifecycleChanged(AppLifecycleState state) {
    BasePageStateFit::didPageLifecycleChanged(state);
    // Only the change into paused counts, so a repeated paused event does not stop the recording
    // twice.
    if (state == AppLifecycleState::paused && lastLifecycleState_ != AppLifecycleState::paused) {
        EvaluationManager::instance().stop();
        services_.tasks.start(provider_.stopRecording(true));
    } else if (state == AppLifecycleState::resumed) {
        // An analysis still pending from before the pause would leave the page waiting; this
        // returns it to notStart. Other states stay as they are.
        provider_.resetTrainState();
    }
    lastLifecycleState_ = state;
}
