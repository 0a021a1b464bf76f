/*
 * Shows one run as a page with a progress bar, a word card and a pause control, all drawn from the
 * provider's state. The constructor subscribes and starts initData with the resume values;
 * initStateAsync then starts the process at the index the state holds. A state change first moves
 * the two ring animations and then rebuilds either everything, on a new action key, or just the
 * card and the pause control. The feedback and teacher sheets and the exit question pause the run,
 * and their callbacks let it go on.
 */
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_page.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_page_parts.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/bottom_sheet/bottom_train_feedback_sheet.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/progress_bar/basic_train_test_painters.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using namespace intensive_train_colors;
using intensive_train_parts::column;
using intensive_train_parts::pageText;
using intensive_train_parts::replaceIn;

constexpr qreal kIntensivePageRingSide = 64;
constexpr qreal kIntensivePageRingStroke = 20;
constexpr QRgb kIntensivePageBackground = 0xFFF6F9FB;

int intensivePagePx(qreal design) {
    return qRound(setWidth(design));
}

// Looked up on each call, so a changed online parameter counts from the next use on. Without an
// entry there is nothing to offer.
std::optional<AdTrainAddTeacherEntity> intensivePageConsultEntry() {
    return globalProvider().read(onlineParamProvider).ad_train_add_teacher;
}

}  // namespace

// The feedback function keeps a reference to services.tasks, so the services must outlive the
// sheets. showConsultTeacher is taken over as it is and may be empty, which is checked before use.
IntensiveTrainTestPageSheets IntensiveTrainTestPageSheets::application(
    const TrainingServices& services) {
    IntensiveTrainTestPageSheets sheets;
    sheets.showFeedback = [&tasks = services.tasks](const QString& feedWord,
                                                    std::function<void()> onDismiss) {
        showTrainFeedbackBottomSheet(tasks, feedWord, std::move(onDismiss));
    };
    sheets.showConsultTeacher = services.showConsultTeacher;
    return sheets;
}

IntensiveTrainTestPage::IntensiveTrainTestPage(const TrainingServices& services,
                                               IntensiveTrainTestPageArgs args,
                                               MediaEnvironment media, QWidget* parent)
    : IntensiveTrainTestPage(services, std::move(args), std::move(media),
                             IntensiveTrainTestPageSheets::application(services), parent) {}

// The two animations are built from media_.scheduler, so media_ must stay declared ahead of them
// in the class: members are initialised in declaration order, not in the order of this list. The
// parameters have been moved from by the time the body runs, which is why it reads args_.
IntensiveTrainTestPage::IntensiveTrainTestPage(const TrainingServices& services,
                                               IntensiveTrainTestPageArgs args,
                                               MediaEnvironment media,
                                               IntensiveTrainTestPageSheets sheets, QWidget* parent)
    : BasePageStateFit(parent),
      IntensiveTrainPageViews(this, globalProvider().readNotifier(intensiveTrainTestProvider)),
      services_(services),
      args_(std::move(args)),
      media_(std::move(media)),
      sheets_(std::move(sheets)),
      prepareAnimation_(kPrepareMs, &ClockedAnimation::linear, *media_.scheduler),
      processingAnimation_(kPulseMs, &ClockedAnimation::pulse, *media_.scheduler) {
    // Both animations draw on the same recordingRing_, so each one checks the step before it
    // writes: progress belongs to the count-in and opacity to the recording. Without the check,
    // resetting one animation could disturb the ring of the other step.
    prepareAnimation_.setOnValue([this](double value) {
        if (recordingRing_ && provider_.state().currentTrainStatus == TrainStatus::preRecording) {
            recordingRing_->setProgress(value);
        }
    });
    processingAnimation_.setOnValue([this](double value) {
        if (recordingRing_ && provider_.state().currentTrainStatus == TrainStatus::recording) {
            recordingRing_->setOpacity(value);
        }
    });
    listener_ = provider_.addListener(
        [this](const IntensiveTrainTestModel& previous, const IntensiveTrainTestModel& next) {
            onStateChanged(previous, next);
        });
    IntensiveTrainResume resume;
    resume.resumeTrainAiPaper = args_.resumeTrainAiPaper;
    // A missing list is passed on as an empty one, because progressOf, rebuild and buildCount
    // dereference wordsList without a check.
    resume.resumeWordsList =
        args_.wordsList ? args_.wordsList : std::make_shared<std::vector<TestWord>>();
    resume.resumeDyeWordPins = args_.resumeDyeWordPins;
    // Started after the listener is in place, so state changes made by loading are seen. Until
    // buildUI has made the card, they only move the animations.
    services_.tasks.start(
        provider_.initData(args_.intensiveTrainType, args_.taskId, std::move(resume)));
}

IntensiveTrainTestPage::~IntensiveTrainTestPage() {
    // The animations and the listener call back into this page through a bare this, so they are
    // silenced before the provider is stopped and cleared.
    prepareAnimation_.stop();
    processingAnimation_.stop();
    provider_.removeListener(listener_);
    services_.tasks.start(provider_.stopRecording(true));
    provider_.clear();
}

// Starts at the index already in the state and not at 0, so a resumed run goes on at its own word.
void IntensiveTrainTestPage::initStateAsync() {
    provider_.initTrainProcess(provider_.state().currentWordIndex);
}

// The count is a double, so the division keeps its fraction: index 2 of 10 words gives 0.3, and
// index 10 gives 1.1, which is cut to 1.0. An empty queue is answered before it could divide by
// zero.
double IntensiveTrainTestPage::progressOf(const IntensiveTrainTestModel& state) {
    const auto count = static_cast<double>(state.wordsList->size());
    if (count == 0) {
        return 0;
    }
    return std::clamp((state.currentWordIndex + 1) / count, 0.0, 1.0);
}

// Finds the syllable to show above one character. In a word with 儿 the characters and the
// syllables may differ in number, because 儿 can merge into the syllable before it. 花儿 with a
// single pinyin entry compares 2 with 1 and takes the rewritten pinyin, while 儿子 with two entries
// keeps its own.
QString IntensiveTrainTestPage::syllableOf(TestWord& word, int index) {
    QString display = word.showPinyin();
    if (word.word.contains(u'儿') && word.word.size() != word.pinyin.split(u',').size()) {
        display = StringUtils::getTestErHuaNewPy(word.word, display);
    }
    const QStringList syllables = display.split(u',');
    // The rewritten pinyin may still hold fewer syllables than the word has characters; an index
    // without one gets an empty string.
    return index >= 0 && index < syllables.size() ? syllables[index] : QString();
}

// The list's size is what buildErrorTip goes by: a wrongExtent of 4 gives three texts with "4" in
// the middle, while 3 gives the single low-score text.
QStringList IntensiveTrainTestPage::errorTipTexts(const TestWord& word) {
    if (word.wrongExtent > 3) {
        return {QStringLiteral("连续读错"), QString::number(word.wrongExtent),
                QStringLiteral("次")};
    }
    return {QStringLiteral("测试分数过低，可以再测一次哦~ ")};
}

// Without an entry there is no offer; otherwise the entry decides from the word's wrongExtent.
bool IntensiveTrainTestPage::offersConsultation(const TestWord& word) {
    const std::optional<AdTrainAddTeacherEntity> entry = intensivePageConsultEntry();
    return entry && entry->offersConsultation(word.wrongExtent);
}

// Builds the report link for the bar. The bar may keep it longer than the page lives, so the tap
// checks a guarded pointer first.
QWidget* IntensiveTrainTestPage::action() {
    QPointer<IntensiveTrainTestPage> self(this);
    QWidget* report = onCustomClick(pageText(QStringLiteral("报错"), 14, kText), [self] {
        if (self) {
            self->showWrongFeedbackSheet();
        }
    });
    report->setObjectName(QStringLiteral("errorReport"));
    errorReport_ = report;
    // The bar gives its action the whole row; the link sits in the row's middle.
    auto* holder = new QWidget();
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(report, 0, Qt::AlignVCenter);
    return holder;
}

// Creates the fixed frame with empty holders and lets rebuild fill them at the end, which is also
// what later state changes use. rebuild needs the bar, the body and the holders, so it has to stay
// the last step.
QWidget* IntensiveTrainTestPage::buildUI() {
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    progressBar_ = new QProgressBar();
    progressBar_->setObjectName(QStringLiteral("runProgress"));
    // The bar takes whole numbers, so the fraction from progressOf is scaled to thousandths: 0.3
    // becomes 300.
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(intensivePagePx(3));
    progressBar_->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: #F0F3F5; }"
                       "QProgressBar::chunk { background: #2BC5D6; }"));
    layout->addWidget(progressBar_);

    body_ = new QWidget();
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(intensivePagePx(16), intensivePagePx(16), intensivePagePx(16),
                                   intensivePagePx(10));
    bodyLayout->setSpacing(intensivePagePx(16));
    DecoratedBox* card = makeCard();
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(intensivePagePx(16), intensivePagePx(16), intensivePagePx(16),
                                   intensivePagePx(24));
    cardLayout->setSpacing(0);
    auto* top = new QHBoxLayout();
    countHolder_ = new QVBoxLayout();
    collectHolder_ = new QHBoxLayout();
    top->addLayout(countHolder_);
    top->addStretch();
    top->addLayout(collectHolder_);
    cardLayout->addLayout(top);
    cardLayout->addSpacing(intensivePagePx(24));
    auto* badgePlace = new QWidget();
    // The badge's place stays when the word has no other readings.
    badgePlace->setFixedHeight(intensivePagePx(24));
    polyphoneHolder_ = new QVBoxLayout(badgePlace);
    polyphoneHolder_->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(badgePlace);
    cardLayout->addSpacing(intensivePagePx(12));
    wordHolder_ = new QVBoxLayout();
    cardLayout->addLayout(wordHolder_);
    cardLayout->addStretch();
    actionHolder_ = new QVBoxLayout();
    cardLayout->addLayout(actionHolder_);
    bodyLayout->addWidget(card, 1);
    pauseHolder_ = new QVBoxLayout();
    pauseHolder_->setAlignment(Qt::AlignHCenter);
    bodyLayout->addLayout(pauseHolder_);
    layout->addWidget(body_, 1);

    rebuild();
    return page;
}

QColor IntensiveTrainTestPage::backgroundColor() const {
    // fromRgba keeps the alpha byte of the constant, which the plain QColor constructor for a QRgb
    // ignores.
    return QColor::fromRgba(kIntensivePageBackground);
}

void IntensiveTrainTestPage::onStateChanged(const IntensiveTrainTestModel& previous,
                                            const IntensiveTrainTestModel& next) {
    // The animations have to move before any rebuild, because buildRing reads their current
    // values; in the other order a new ring would start from the previous step's value. This also
    // runs without a card, so a page built later finds them in the right phase.
    if (previous.currentTrainStatus != next.currentTrainStatus) {
        followStatus(next.currentTrainStatus);
    }
    // Nothing can be redrawn before buildUI has made the card, and buildUI reads the current state
    // itself.
    if (!card_) {
        return;
    }
    // rebuild covers the card and the pause control as well, so nothing is left to do after it.
    if (actionKey(next) != actionKey_) {
        rebuild();
        return;
    }
    rebuildCard();
    rebuildPause();
    // playMyAudio is not in the action key, so the player already on screen is made to follow it
    // and keeps its place.
    if (next.currentTrainStatus == TrainStatus::vsAudio &&
        next.playMyAudio != previous.playMyAudio) {
        intensive_train_parts::followMineAudio(player(vsMineAudioKey), next, provider_);
    }
}

// Keeps the animations in step with the run: the count-in restarts from its beginning on each
// entry, and the pulse runs only while recording. It must be called only on a change of step,
// since a repeated call during the count-in would start it over.
void IntensiveTrainTestPage::followStatus(TrainStatus next) {
    if (next == TrainStatus::preRecording) {
        prepareAnimation_.reset();
        prepareAnimation_.forward();
    } else {
        prepareAnimation_.stop();
    }
    if (next == TrainStatus::recording) {
        processingAnimation_.repeat();
    } else {
        processingAnimation_.reset();
    }
}

void IntensiveTrainTestPage::rebuild() {
    const IntensiveTrainTestModel& state = provider_.state();
    // Without words the bar and the body are hidden, but the rebuilds below still run: progressOf
    // gives 0 and currentWord an empty word.
    const bool words = !state.wordsList->empty();
    progressBar_->setVisible(words);
    body_->setVisible(words);
    rebuildCard();
    rebuildPause();
    rebuildAction();
}

void IntensiveTrainTestPage::rebuildCard() {
    const IntensiveTrainTestModel& state = provider_.state();
    progressBar_->setValue(qRound(progressOf(state) * 1000));
    replaceIn(countHolder_, count_, buildCount(state));
    rebuildCollect();

    TestWord word = state.currentWord();
    rebuildPolyphoneBadge(word,
                          QStringLiteral("assets/image/train/test/basicstrain_ic_polyphone.png"));

    // The view gets syllableOf so that words with a merged 儿 show the right syllable above each
    // character.
    IntensiveTrainWordViewOptions layout;
    layout.syllableOf = &IntensiveTrainTestPage::syllableOf;
    layout.spreadEvenly = true;
    layout.stackBadges = true;
    auto* view = new IntensiveTrainWordView(word, state.dyeList, args_.showPinyin, layout);
    view->setObjectName(QStringLiteral("wordView"));
    // The old view goes to replaceIn as a plain QWidget; wordView_ is set to its successor only
    // after the swap.
    QPointer<QWidget> shown = wordView_.data();
    replaceIn(wordHolder_, shown, view);
    wordView_ = view;
}

QWidget* IntensiveTrainTestPage::buildCount(const IntensiveTrainTestModel& state) {
    const int count = static_cast<int>(state.wordsList->size());
    // With 10 words, index 9 gives "10/10" and so does index 10, one past the end; an empty queue
    // gives "0/0", because the smaller of 1 and 0 is taken.
    const QString number = QString::number(std::min(state.currentWordIndex + 1, count));
    progressText_ = number + u'/' + QString::number(count);
    auto* holder = new QWidget();
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(intensivePagePx(2));
    layout->addWidget(pageText(number, 24, kAccent, font_config::kBoldWeight), 0, Qt::AlignBottom);
    layout->addWidget(pageText(QStringLiteral("/") + QString::number(count), 14, 0x99203D40), 0,
                      Qt::AlignBottom);
    return holder;
}

// Decides when the action is replaced. training counts only in the two result steps: a pause in
// successResult turns the last part from "true" to "false" and so rebuilds the action, while in
// vsAudio a pause alone leaves the key as it was. finished() comes from the provider, so the key
// fits only its current state.
QString IntensiveTrainTestPage::actionKey(const IntensiveTrainTestModel& state) const {
    const TrainStatus status = state.currentTrainStatus;
    // A result ring starts afresh when the run pauses or goes on.
    const QString ring = status == TrainStatus::successResult || status == TrainStatus::errorResult
                             ? (state.training ? QStringLiteral("true") : QStringLiteral("false"))
                             : QString();
    return trainStatusName(status) + u'|' + QString::number(state.currentWordIndex) + u'|' +
           state.currentWord().word + u'|' + (provider_.finished() ? u'1' : u'0') + u'|' +
           state.myAudioUrl + u'|' + ring;
}

void IntensiveTrainTestPage::rebuildAction() {
    const IntensiveTrainTestModel& state = provider_.state();
    actionKey_ = actionKey(state);
    // These point into the outgoing action. A step without a ring or a link leaves them null, and
    // the animation callbacks then have nothing to draw on.
    recordingRing_ = nullptr;
    consultLink_ = nullptr;
    consultArrow_ = nullptr;
    intensive_train_parts::StepActionParts parts;
    parts.page = this;
    parts.run = &provider_;
    parts.media = media_;
    parts.stackedCompare = true;
    // The ring's length is a constant here; the state's resultShowTime plays no part on this page.
    parts.ringSeconds = kResultRingSeconds;
    parts.recordingStep = [this](TrainStatus status) { return buildRing(status); };
    // The word is read when the tip is built, not when this callback is made.
    parts.errorTip = [this] { return buildErrorTip(provider_.state().currentWord()); };
    parts.finish = [this] { finishFromAction(media_.scheduler); };
    showAction(intensive_train_parts::stepAction(state, parts));
}

// One ring type serves both steps. During the count-in its progress follows prepareAnimation_;
// while recording it is a full circle whose opacity follows the pulse. Only the recording ring
// reacts to a tap, so the count-in cannot be cut short with it.
QWidget* IntensiveTrainTestPage::buildRing(TrainStatus status) {
    const bool recording = status == TrainStatus::recording;
    auto* ring = new BasicTrainTestRing(QColor::fromRgba(kPoor), kIntensivePageRingStroke);
    ring->setFixedSize(intensivePagePx(kIntensivePageRingSide),
                       intensivePagePx(kIntensivePageRingSide));
    // A ring made anew picks up its running animation where it is.
    if (recording) {
        ring->setProgress(1.0);
        ring->setOpacity(processingAnimation_.value());
    } else {
        ring->setProgress(prepareAnimation_.value());
    }
    // From here on the animation callbacks set up in the constructor move this ring.
    recordingRing_ = ring;
    QWidget* shown = ring;
    if (recording) {
        QPointer<IntensiveTrainTestPage> self(this);
        CustomClickOptions click;
        // Half the side makes the click area round like the ring: at a scale of 1, a side of 64
        // gives a radius of 32.
        click.borderRadius = setWidth(kIntensivePageRingSide) / 2;
        shown = onCustomClick(
            ring,
            [self] {
                if (self) {
                    self->provider_.stopRecordingManually();
                }
            },
            click);
        shown->setObjectName(QStringLiteral("action_recording"));
    }
    return column({shown, intensive_train_parts::redDotLine(
                              recording ? QStringLiteral("正在录音") : QStringLiteral("准备录音"))},
                  12);
}

QWidget* IntensiveTrainTestPage::buildErrorTip(const TestWord& word) {
    const QStringList texts = errorTipTexts(word);
    auto* content = new QWidget();
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (texts.size() == 3) {
        layout->addWidget(pageText(texts[0], 14, kFair));
        layout->addWidget(pageText(texts[1], 14, kPoor));
        layout->addWidget(pageText(texts[2], 14, kFair));
        // The offer sits inside the three-text case, so it needs a wrongExtent above 3 even if the
        // entry itself would agree to less.
        if (offersConsultation(word)) {
            QPointer<IntensiveTrainTestPage> self(this);
            // The text and the arrow share this handler, so a tap on either opens the same sheet.
            auto open = [self] {
                if (self) {
                    self->showMyConsultTeacherBottomSheet();
                }
            };
            layout->addWidget(pageText(QStringLiteral(",想提升可以"), 14, kFair));
            QWidget* link = onCustomClick(pageText(QStringLiteral("咨询老师"), 14, kAccent), open);
            link->setObjectName(QStringLiteral("consultLink"));
            const qreal side = setWidth(12);
            QWidget* arrow = onCustomClick(
                new ImageItem(QStringLiteral("assets/image/train/basicstrain_ic_skiparrow.png"),
                              side, side),
                open);
            arrow->setObjectName(QStringLiteral("consultArrow"));
            layout->addWidget(link, 0, Qt::AlignVCenter);
            layout->addWidget(arrow, 0, Qt::AlignVCenter);
            consultLink_ = link;
            consultArrow_ = arrow;
        }
    } else {
        layout->addWidget(pageText(texts.value(0), 14, kFair));
    }
    return intensiveTip(content);
}

// This is the very call that the sheets and onBack use to pause, so its effect depends on the
// current state: it has to be made while the run is paused, or it would stop a running one.
void IntensiveTrainTestPage::resumeRun() {
    provider_.changeExamStatus(false);
}

void IntensiveTrainTestPage::showWrongFeedbackSheet() {
    provider_.changeExamStatus(false);
    const TestWord word = provider_.state().currentWord();
    // Joins word and pinyin into one text: 你好 with the pinyin "nǐ,hǎo" becomes 你好(nǐ,hǎo).
    const QString feedWord = word.word + u'(' + word.pinyin + u')';
    QPointer<IntensiveTrainTestPage> self(this);
    if (sheets_.showFeedback) {
        sheets_.showFeedback(feedWord, [self] {
            if (self) {
                self->resumeRun();
            }
        });
    }
}

void IntensiveTrainTestPage::showMyConsultTeacherBottomSheet() {
    const std::optional<AdTrainAddTeacherEntity> entry = intensivePageConsultEntry();
    // Both checks come before the pause. If no sheet can open, no dismissal would follow to resume
    // the run.
    if (!entry || !sheets_.showConsultTeacher) {
        return;
    }
    provider_.changeExamStatus(false);
    QPointer<IntensiveTrainTestPage> self(this);
    sheets_.showConsultTeacher(*entry, [self] {
        if (self) {
            self->resumeRun();
        }
    });
}

void IntensiveTrainTestPage::onBack() {
    dismissDialog();
    const TrainStatus status = provider_.state().currentTrainStatus;
    // During the count-in and the recording the exit is refused with a toast, and the run goes on
    // untouched.
    if (status == TrainStatus::preRecording || status == TrainStatus::recording) {
        toastUtils().show(QStringLiteral("录音中"));
        return;
    }
    QPointer<IntensiveTrainTestPage> self(this);
    // At the first word the button offers to leave; from index 1 on there is progress, so it
    // offers to continue later. Both lead to the same quitExam.
    showConfirmQuitTrainDialog(
        provider_.state().currentWordIndex < 1 ? QStringLiteral("退出")
                                               : QStringLiteral("稍后继续"),
        [self] {
            if (self) {
                self->services_.tasks.start(self->provider_.quitExam());
            }
        },
        QStringLiteral("确定退出强化训练吗?"),
        [self] {
            // Resumes only a paused run, because the same call would pause one that is already
            // going.
            if (self && !self->provider_.state().training) {
                self->resumeRun();
            }
        });
    // Skipped for a run that is already paused, since this call would set it going behind the
    // question.
    if (provider_.state().training) {
        provider_.changeExamStatus(false);
    }
}

void IntensiveTrainTestPage::didPageLifecycleChanged(AppLifecycleState state) {
    BasePageStateFit::didPageLifecycleChanged(state);
    if (state == AppLifecycleState::paused) {
        // A pause reported twice in a row stops the recording once.
        if (lastLifecycleState_ != AppLifecycleState::paused) {
            services_.tasks.start(provider_.stopRecording(true));
        }
        // Remembered separately from the last state, because other states may come between: in
        // paused, inactive, resumed the last state before the return is inactive, yet the run
        // still has to be reset.
        pausedSinceResume_ = true;
    } else if (state == AppLifecycleState::resumed && pausedSinceResume_) {
        // Only a pause dropped the recording; focus that merely went elsewhere left it running.
        pausedSinceResume_ = false;
        provider_.resetTrainState();
    }
    lastLifecycleState_ = state;
}
