#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_desktop_page.h"

#include <algorithm>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "common/provider/app_providers.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_page_parts.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "page/windows/practice/exam_testing.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using namespace intensive_train_colors;

constexpr int kFinishRedrawMs = 100;

int px(qreal design) {
    return qRound(setWidth(design));
}

using intensive_train_parts::circle;
using intensive_train_parts::column;
using intensive_train_parts::loadingCircle;
using intensive_train_parts::pageText;
using intensive_train_parts::redDotLine;
using intensive_train_parts::replaceIn;
using intensive_train_parts::row;

}  // namespace

IntensiveTrainTestDesktopPage::IntensiveTrainTestDesktopPage(IntensiveTrainTestDesktopPageArgs args,
                                                             MediaEnvironment media,
                                                             QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(intensiveTrainTestProvider)) {
    listener_ = provider_.addListener(
        [this](const IntensiveTrainTestModel& previous, const IntensiveTrainTestModel& next) {
            onStateChanged(previous, next);
        });
}

IntensiveTrainTestDesktopPage::~IntensiveTrainTestDesktopPage() {
    provider_.removeListener(listener_);
    appContext().tasks().start(provider_.stopRecording(true));
    provider_.clear();
    QTimer::singleShot(0, &toastUtils(), [] { setExamTesting(false); });
}

std::function<void()> IntensiveTrainTestDesktopPage::onBack() const {
    QPointer<IntensiveTrainTestDesktopPage> self(const_cast<IntensiveTrainTestDesktopPage*>(this));
    return [self] {
        if (self) {
            self->back();
        }
    };
}

void IntensiveTrainTestDesktopPage::initStateAsync() {
    setExamTesting(true);
    appContext().tasks().start(startRun());
}

QCoro::Task<void> IntensiveTrainTestDesktopPage::startRun() {
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    IntensiveTrainResume fresh;
    co_await provider_.initData(args_.intensiveTrainType, args_.taskId, std::move(fresh));
    if (!self) {
        co_return;
    }
    IntensiveTrainTestModel& model = provider_.mutableState();
    model.wordsList =
        args_.wordsList ? args_.wordsList : std::make_shared<IntensiveTrainTestModel::Words>();
    model.autoPlay = args_.autoPlay;
    model.vsResult = args_.vsResult;
    model.resultShowTime = args_.resultShowTime;
    provider_.initTrainProcess(0);
}

void IntensiveTrainTestDesktopPage::back() {
    askToQuit([](bool) {});
}

QCoro::Task<bool> IntensiveTrainTestDesktopPage::mayLeave() {
    LeaveAnswer answer;
    askToQuit(answer.decide());
    co_return co_await answer.choice();
}

void IntensiveTrainTestDesktopPage::askToQuit(std::function<void(bool left)> decided) {
    provider_.stopForExitIfNeeded();
    if (provider_.state().training) {
        provider_.changeExamStatus(false);
    }
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    showConfirmQuitIntensiveTrainDesktopDialog(
        [self, decided] {
            if (self) {
                appContext().tasks().start(quitAndTell(self->provider_, decided));
            }
        },
        [self, decided] {
            if (self) {
                self->provider_.changeExamStatus(false);
            }
            decided(false);
        });
}

QCoro::Task<void> IntensiveTrainTestDesktopPage::quitAndTell(
    IntensiveTrainTestProvider& run, std::function<void(bool left)> decided) {
    co_await run.quitExam();
    decided(true);
}

int IntensiveTrainTestDesktopPage::progressNumber(const IntensiveTrainTestModel& state) {
    const int count = static_cast<int>(state.wordsList->size());
    if (count == 0) {
        return 0;
    }
    return std::clamp(state.currentWordIndex + 1, 1, count);
}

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

MicAudioPlayer* IntensiveTrainTestDesktopPage::player(IntensiveTrainPlayerKey key) const {
    return players_[static_cast<size_t>(key)].data();
}

QWidget* IntensiveTrainTestDesktopPage::actionButton(const QString& label) const {
    if (!action_) {
        return nullptr;
    }
    return action_->findChild<QWidget*>(QStringLiteral("action_") + label);
}

QWidget* IntensiveTrainTestDesktopPage::buildUI() {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, px(10));
    layout->setSpacing(px(12));

    BoxDecoration decoration;
    decoration.color = Qt::white;
    decoration.borderRadius = BorderRadius::circular(setWidth(12));
    auto* card = new DecoratedBox(decoration);
    card->setObjectName(QStringLiteral("intensiveCard"));
    card_ = card;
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
    if (!card_) {
        return;
    }
    rebuildCard();
    rebuildPause();
    if (actionKey(next) != actionKey_) {
        rebuildAction();
    } else if (next.currentTrainStatus == TrainStatus::vsAudio &&
               next.playMyAudio != previous.playMyAudio) {
        intensive_train_parts::followMineAudio(player(vsMineAudioKey), next, provider_);
    }
}

void IntensiveTrainTestDesktopPage::rebuildCard() {
    const IntensiveTrainTestModel& state = provider_.state();
    QPointer<QWidget> header = header_;
    replaceIn(headerHolder_, header, buildHeader(state));
    header_ = header;

    TestWord word = state.currentWord();
    const QStringList others = intensiveOtherPinyins(word);
    QPointer<QWidget> badge = polyphone_;
    QWidget* nextBadge = nullptr;
    if (!others.isEmpty()) {
        QPointer<IntensiveTrainTestDesktopPage> self(this);
        nextBadge = intensivePolyphoneBadge(
            word, QStringLiteral("assets/image/windows/basicstrain_ic_polyphone.png"), [self] {
                if (self) {
                    intensive_train_parts::openWordSheet(self->provider_, self);
                }
            });
        // Its display pinyin follows the reading the run holds now.
        word.showPinyinS.clear();
    }
    replaceIn(polyphoneHolder_, badge, nextBadge);
    polyphone_ = badge;
    if (nextBadge) {
        polyphoneHolder_->setAlignment(nextBadge, Qt::AlignHCenter);
    }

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
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    collect_ = nullptr;
    rebuildCollect();
    return header;
}

void IntensiveTrainTestDesktopPage::rebuildCollect() {
    if (!collectHolder_) {
        return;
    }
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    QWidget* control = intensiveCollectPill(provider_.state().currentWord().collect, [self] {
        if (self) {
            self->toggleCollect();
        }
    });
    replaceIn(collectHolder_, collect_, control);
}

void IntensiveTrainTestDesktopPage::toggleCollect() {
    appContext().tasks().start(collectCurrentWord());
}

QCoro::Task<void> IntensiveTrainTestDesktopPage::collectCurrentWord() {
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    const bool changed = co_await intensive_train_parts::collectCurrentWord(provider_);
    if (self && changed) {
        rebuildCollect();
    }
}

void IntensiveTrainTestDesktopPage::rebuildPause() {
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    QWidget* control = intensivePauseControl(provider_.state().training, [self] {
        if (self) {
            self->provider_.changeExamStatus(true);
        }
    });
    replaceIn(pauseHolder_, pause_, control);
}

QString IntensiveTrainTestDesktopPage::actionKey(const IntensiveTrainTestModel& state) const {
    return trainStatusName(state.currentTrainStatus) + u'|' +
           QString::number(state.currentWordIndex) + u'|' + state.currentWord().word + u'|' +
           (state.autoPlay ? u'1' : u'0') + u'|' + (provider_.finished() ? u'1' : u'0') + u'|' +
           state.myAudioUrl;
}

void IntensiveTrainTestDesktopPage::rebuildAction() {
    const IntensiveTrainTestModel& state = provider_.state();
    actionKey_ = actionKey(state);
    ring_ = nullptr;
    for (QPointer<MicAudioPlayer>& shown : players_) {
        shown = nullptr;
    }
    QWidget* next = buildAction(state);
    next->setMinimumHeight(px(150));
    replaceIn(actionHolder_, action_, next);
}

MicAudioPlayer* IntensiveTrainTestDesktopPage::makePlayer(IntensiveTrainPlayerKey key,
                                                          const QString& url, bool autoPlay,
                                                          bool fromDevice, bool tappable,
                                                          std::function<void()> onEnd,
                                                          std::function<void()> onError) {
    MicAudioPlayer* made = intensive_train_parts::makePlayer(
        key, url, autoPlay, fromDevice, tappable, std::move(onEnd), std::move(onError), media_);
    players_[static_cast<size_t>(key)] = made;
    return made;
}

QWidget* IntensiveTrainTestDesktopPage::buildAction(const IntensiveTrainTestModel& state) {
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    auto call = [self](void (IntensiveTrainTestProvider::*operation)()) {
        return [self, operation] {
            if (self) {
                (self->provider_.*operation)();
            }
        };
    };
    const int ringSeconds = static_cast<int>(state.resultShowTime);
    DelayScheduler* scheduler = media_.scheduler;
    QWidget* made = nullptr;
    switch (state.currentTrainStatus) {
        case TrainStatus::playingSampleAudio:
            if (state.autoPlay) {
                MicAudioPlayer* sample = makePlayer(
                    sampleAudioKey, intensive_train_parts::modelAudioUrl(state.currentWord()), true,
                    false, false, call(&IntensiveTrainTestProvider::preparing));
                made = column({sample, pageText(QStringLiteral("请认真听范音"), 14, kText)}, 12);
            }
            break;
        case TrainStatus::preparing:
            made = column(
                {loadingCircle(scheduler), pageText(QStringLiteral("请准备…"), 14, kText)}, 12);
            break;
        case TrainStatus::recording: {
            DecoratedBox* red = circle(kPoor, 64);
            auto* centre = new QVBoxLayout(red);
            centre->setContentsMargins(0, 0, 0, 0);
            centre->addWidget(circle(0xFFFFFFFF, 24), 0, Qt::AlignCenter);
            QWidget* tap =
                onCustomClick(red, call(&IntensiveTrainTestProvider::stopRecordingManually));
            tap->setObjectName(QStringLiteral("action_recording"));
            made = column({tap, redDotLine(QStringLiteral("正在录音"))}, 12);
            break;
        }
        case TrainStatus::analyzing:
            made = column(
                {loadingCircle(scheduler), pageText(QStringLiteral("提交中…"), 14, kText)}, 12);
            break;
        case TrainStatus::vsAudio:
            made = buildVsAudio(state);
            break;
        case TrainStatus::successResult: {
            QWidget* next = intensiveCircleButton(IntensiveResultAction::next,
                                                  call(&IntensiveTrainTestProvider::goNext),
                                                  ringSeconds, media_.scheduler);
            made = row({next}, 0);
            break;
        }
        case TrainStatus::errorResult: {
            const QStringList texts = errorTipTexts(state);
            QWidget* content = nullptr;
            if (texts.size() == 3) {
                content = row({pageText(texts[0], 14, kFair), pageText(texts[1], 14, kPoor),
                               pageText(texts[2], 14, kFair)},
                              0);
            } else {
                content = pageText(texts.value(0), 14, kFair);
            }
            QWidget* again = intensiveCircleButton(IntensiveResultAction::again,
                                                   call(&IntensiveTrainTestProvider::testAgain));
            QWidget* next = intensiveCircleButton(IntensiveResultAction::next,
                                                  call(&IntensiveTrainTestProvider::goNext),
                                                  ringSeconds, media_.scheduler);
            made = column({intensiveTip(content), row({again, next}, 60)}, 16);
            break;
        }
        case TrainStatus::finished: {
            std::optional<int> ring;
            if (!provider_.finished()) {
                ring = ringSeconds;
            }
            QWidget* finish = intensiveCircleButton(
                IntensiveResultAction::finish,
                [self] {
                    if (self) {
                        self->finishFromAction();
                    }
                },
                ring, media_.scheduler);
            made = row({finish}, 0);
            break;
        }
        default:
            break;
    }
    if (!made) {
        made = new QWidget();
    }
    if (auto* found = made->findChild<CircularProgressBar*>()) {
        ring_ = found;
    }
    return made;
}

QWidget* IntensiveTrainTestDesktopPage::buildVsAudio(const IntensiveTrainTestModel& state) {
    const intensive_train_parts::CompareStep step =
        intensive_train_parts::compareStep(state, provider_, media_);
    players_[static_cast<size_t>(vsSampleAudioKey)] = step.model;
    players_[static_cast<size_t>(vsMineAudioKey)] = step.mine;
    return step.view;
}

void IntensiveTrainTestDesktopPage::finishFromAction() {
    provider_.finishTrain();
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    MediaScheduler* scheduler = media_.scheduler ? media_.scheduler : &MediaScheduler::system();
    scheduler->singleShot(kFinishRedrawMs, this, [self] {
        if (self) {
            self->actionKey_.clear();
            self->rebuildAction();
        }
    });
}
