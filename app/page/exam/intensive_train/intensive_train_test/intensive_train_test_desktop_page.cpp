#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_desktop_page.h"

#include <algorithm>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "common/provider/app_providers.h"
#include "config/font_config.h"
#include "config/service_settings.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "page/windows/practice/exam_testing.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/bottom_sheet/instensive_train_word_sheet.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using namespace intensive_train_colors;

constexpr int kPlayerGapMs = 100;
constexpr int kFinishRedrawMs = 100;

int px(qreal design) {
    return qRound(setWidth(design));
}

CustomText* pageText(const QString& text, qreal size, QRgb color,
                     int weight = font_config::kNormalWeight) {
    return CustomText::styled(text, weight, size, color);
}

QWidget* column(std::initializer_list<QWidget*> children, qreal spacing) {
    auto* holder = new QWidget();
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(spacing));
    for (QWidget* child : children) {
        layout->addWidget(child, 0, Qt::AlignHCenter);
    }
    return holder;
}

QWidget* row(std::initializer_list<QWidget*> children, qreal spacing) {
    auto* holder = new QWidget();
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(spacing));
    layout->addStretch();
    for (QWidget* child : children) {
        layout->addWidget(child, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return holder;
}

DecoratedBox* circle(QRgb color, qreal side) {
    BoxDecoration decoration;
    decoration.color = QColor::fromRgba(color);
    decoration.borderRadius = BorderRadius::circular(setWidth(side) / 2);
    auto* made = new DecoratedBox(decoration);
    made->setFixedSize(px(side), px(side));
    return made;
}

// A finished status with its loading frames: the accent circle turning through them.
QWidget* loadingCircle(DelayScheduler* scheduler) {
    DecoratedBox* made = circle(kAccent, 64);
    auto* layout = new QVBoxLayout(made);
    layout->setContentsMargins(0, 0, 0, 0);
    BaseLoadingAnimation::Options options;
    options.width = setWidth(32);
    layout->addWidget(new BaseLoadingAnimation(
                          {QStringLiteral("assets/image/train/test/basicstrain_ic_loading1.png"),
                           QStringLiteral("assets/image/train/test/basicstrain_ic_loading2.png"),
                           QStringLiteral("assets/image/train/test/basicstrain_ic_loading3.png")},
                          options, scheduler),
                      0, Qt::AlignCenter);
    return made;
}

QWidget* redDotLine(const QString& text) {
    return row({circle(kPoor, 8), pageText(text, 14, kPoor)}, 6);
}

void replaceIn(QBoxLayout* holder, QPointer<QWidget>& current, QWidget* next) {
    if (current) {
        holder->removeWidget(current);
        current->hide();
        // Later: the view being replaced may be the one whose callback runs now.
        current->deleteLater();
    }
    current = next;
    if (next) {
        holder->addWidget(next);
    }
}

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
    provider_.stopForExitIfNeeded();
    if (provider_.state().training) {
        provider_.changeExamStatus(false);
    }
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    showConfirmQuitIntensiveTrainDesktopDialog(
        [self] {
            if (self) {
                appContext().tasks().start(self->provider_.quitExam());
            }
        },
        [self] {
            if (self) {
                self->provider_.changeExamStatus(false);
            }
        });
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
        if (MicAudioPlayer* mine = player(vsMineAudioKey)) {
            MicAudioPlayer::Options options;
            options.url = next.myAudioUrl;
            options.autoPlay = next.playMyAudio;
            options.isFromDevice =
                !globalProvider().read(onlineParamProvider).KT_test_online.value_or(false);
            options.audioCompletedGapTime = kPlayerGapMs;
            options.enableClick = false;
            QPointer<IntensiveTrainTestDesktopPage> self(this);
            options.onAudioCompleted = [self] {
                if (self) {
                    self->provider_.onMyAudioFinished();
                }
            };
            options.onAudioError = options.onAudioCompleted;
            mine->updateOptions(std::move(options));
        }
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
                    self->openWordSheet();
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
    const TestWord word = provider_.state().currentWord();
    if (word.word.isEmpty()) {
        co_return;
    }
    int64_t collect = word.collect;
    try {
        collect = co_await toggleIntensiveTrainCollect(word);
    } catch (const std::exception& error) {
        clog(QStringLiteral("intensive collect error: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    if (!self) {
        co_return;
    }
    std::vector<TestWord>& queue = *provider_.mutableState().wordsList;
    // The queue may have grown meanwhile; every entry of the word takes the flag.
    for (TestWord& entry : queue) {
        if (entry.word == word.word && entry.pinyin == word.pinyin) {
            entry.collect = collect;
        }
    }
    rebuildCollect();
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

QString IntensiveTrainTestDesktopPage::modelAudioUrl(const TestWord& word) const {
    if (word.word.isEmpty()) {
        return {};
    }
    DyeWordPin pin = DyeWordPin::fromTestWord(word);
    return serviceSettings().contentBase + QStringLiteral("zeltest/v5/new/") +
           PhonemeUtils::getPinyinWithNumberFromDyeWordPin(&pin) + QStringLiteral(".mp3");
}

MicAudioPlayer* IntensiveTrainTestDesktopPage::makePlayer(IntensiveTrainPlayerKey key,
                                                          const QString& url, bool autoPlay,
                                                          bool fromDevice, bool tappable,
                                                          std::function<void()> onEnd,
                                                          std::function<void()> onError) {
    MicAudioPlayer::Options options;
    options.url = url;
    options.autoPlay = autoPlay;
    options.isFromDevice = fromDevice;
    options.enableClick = tappable;
    options.audioCompletedGapTime = kPlayerGapMs;
    options.onAudioCompleted = std::move(onEnd);
    options.onAudioError = std::move(onError);
    options.size = 40;
    auto* made = new MicAudioPlayer(std::move(options), nullptr, media_);
    players_[static_cast<size_t>(key)] = made;
    intensiveTrainPlayers().attach(key, made);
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
                MicAudioPlayer* sample =
                    makePlayer(sampleAudioKey, modelAudioUrl(state.currentWord()), true, false,
                               false, call(&IntensiveTrainTestProvider::preparing));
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
            QWidget* next = intensiveCircleButton(
                QStringLiteral("assets/image/train/bettertrain_ic_next@3x.png"),
                QStringLiteral("下一个"), call(&IntensiveTrainTestProvider::goNext), ringSeconds,
                media_.scheduler);
            next->setObjectName(QStringLiteral("action_下一个"));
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
            QWidget* again = intensiveCircleButton(
                QStringLiteral("assets/image/train/bettertrain_ic_record@3x.png"),
                QStringLiteral("再测一次"), call(&IntensiveTrainTestProvider::testAgain));
            again->setObjectName(QStringLiteral("action_再测一次"));
            QWidget* next = intensiveCircleButton(
                QStringLiteral("assets/image/train/bettertrain_ic_next@3x.png"),
                QStringLiteral("下一个"), call(&IntensiveTrainTestProvider::goNext), ringSeconds,
                media_.scheduler);
            next->setObjectName(QStringLiteral("action_下一个"));
            made = column({intensiveTip(content), row({again, next}, 60)}, 16);
            break;
        }
        case TrainStatus::finished: {
            std::optional<int> ring;
            if (!provider_.finished()) {
                ring = ringSeconds;
            }
            QWidget* finish = intensiveCircleButton(
                QStringLiteral("assets/image/train/bettertrain_ic_achieve@3x.png"),
                QStringLiteral("完成训练"),
                [self] {
                    if (self) {
                        self->finishFromAction();
                    }
                },
                ring, media_.scheduler);
            finish->setObjectName(QStringLiteral("action_完成训练"));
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
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    const bool online = globalProvider().read(onlineParamProvider).KT_test_online.value_or(false);
    MicAudioPlayer* model = makePlayer(vsSampleAudioKey, modelAudioUrl(state.currentWord()), true,
                                       false, false, [self] {
                                           if (self) {
                                               self->provider_.playMyAudio();
                                           }
                                       });
    auto mineEnd = [self] {
        if (self) {
            self->provider_.onMyAudioFinished();
        }
    };
    MicAudioPlayer* mine = makePlayer(vsMineAudioKey, state.myAudioUrl, state.playMyAudio, !online,
                                      false, mineEnd, mineEnd);
    auto pill = [](QWidget* audio, const QString& label, QRgb color, qreal opacity,
                   std::function<void()> onTap) {
        BoxDecoration decoration;
        QColor fill = QColor::fromRgba(color);
        fill.setAlphaF(opacity);
        decoration.color = fill;
        decoration.borderRadius = BorderRadius::circular(setWidth(28));
        auto* box = new DecoratedBox(decoration);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(px(8), px(6), px(20), px(6));
        layout->setSpacing(px(8));
        layout->addWidget(audio, 0, Qt::AlignVCenter);
        layout->addWidget(pageText(label, 16, 0xFFFFFFFF), 0, Qt::AlignVCenter);
        QWidget* tap = onCustomClick(box, std::move(onTap));
        tap->setObjectName(QStringLiteral("action_") + label);
        return tap;
    };
    QPointer<MicAudioPlayer> modelPlayer(model);
    QPointer<MicAudioPlayer> minePlayer(mine);
    QWidget* standard = pill(model, QStringLiteral("标准读音"), kGood, 1.0, [modelPlayer] {
        if (modelPlayer) {
            appContext().tasks().start(modelPlayer->play(true));
        }
    });
    QWidget* own = pill(mine, QStringLiteral("我的音频"), kText, 0.75, [minePlayer] {
        if (minePlayer) {
            appContext().tasks().start(minePlayer->play(true));
        }
    });
    return column(
        {row({standard, own}, 24), pageText(QStringLiteral("请听一下对比音频"), 14, kText)}, 16);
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

void IntensiveTrainTestDesktopPage::openWordSheet() {
    const IntensiveTrainTestModel& state = provider_.state();
    const TrainStatus status = state.currentTrainStatus;
    if (status == TrainStatus::preRecording || status == TrainStatus::recording ||
        status == TrainStatus::analyzing) {
        return;
    }
    std::optional<std::vector<QColor>> colors;
    if (!state.dyeList.isEmpty()) {
        std::vector<QColor> made;
        for (const QString& code : state.dyeList) {
            made.push_back(QColor::fromRgba(code.contains(u'2')   ? kPoor
                                            : code.contains(u'1') ? kFair
                                                                  : kText));
        }
        colors = std::move(made);
    }
    TestWord word = state.currentWord();
    const QStringList others = intensiveOtherPinyins(word);
    provider_.changeExamStatus(false);
    QPointer<IntensiveTrainTestDesktopPage> self(this);
    showInstensiveTrainWordSheet(
        others,
        [self] {
            if (self) {
                self->provider_.changeExamStatus(false);
            }
        },
        std::move(word), std::move(colors));
}
