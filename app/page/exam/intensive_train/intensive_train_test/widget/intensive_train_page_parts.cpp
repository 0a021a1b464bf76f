/*
 * Builds the views for the steps of an intensive training run and wires their callbacks back into
 * the provider. stepAction chooses a view from the train status; the steps with audio get their
 * players from makePlayer, which also registers them under a key, and the comparison step comes
 * from compareStep. When a player ends, a ring runs out or a button is tapped, a provider method
 * or the page's finish callback is called, and the page then builds or updates views from the new
 * state. The callbacks keep the provider as a raw pointer, so the run has to outlive the widgets
 * built here. The word sheet and the collect toggle work on the same run, outside the action area.
 */
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_page_parts.h"

#include <exception>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/bottom_sheet/instensive_train_word_sheet.h"
#include "widget/text/custom_text.h"

namespace intensive_train_parts {

namespace {

using SizeExtension::setWidth;
using namespace intensive_train_colors;

// Shared by makePlayer and followMineAudio, so an update of the own recording's player keeps the
// gap it was built with.
constexpr int kPlayerGapMs = 100;

// Layout margins, spacings and fixed sizes take whole pixels, so the scaled design length is
// rounded; corner radii use setWidth unrounded.
int px(qreal design) {
    return qRound(setWidth(design));
}

// Read afresh at each call. A missing value counts as false, and the callers negate the result, so
// without the parameter the own recording is played as a device file.
bool modelAudioOnline() {
    return globalProvider().read(onlineParamProvider).KT_test_online.value_or(false);
}

}  // namespace

CustomText* pageText(const QString& text, qreal size, QRgb color, int weight) {
    return CustomText::styled(text, weight, size, color);
}

// The alignment keeps a child at its own width instead of stretching it across the holder. The
// layout makes the children belong to the holder, which itself has no parent yet: the caller has
// to place it.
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

// The equal stretches at both ends take the spare width, which keeps the children together in the
// middle however wide the holder gets.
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

// `next` is appended at the end of `holder`, after anything else the layout contains. A null
// `next` just clears the place, and an already deleted `current` reads as null and is skipped.
void replaceIn(QBoxLayout* holder, QPointer<QWidget>& current, QWidget* next) {
    if (current) {
        holder->removeWidget(current);
        // Leaving the layout does not hide the widget or change its parent, so without this it
        // would stay painted over the new view until the deferred delete runs.
        current->hide();
        current->deleteLater();
    }
    current = next;
    if (next) {
        holder->addWidget(next);
    }
}

QString modelAudioUrl(const TestWord& word) {
    if (word.word.isEmpty()) {
        return {};
    }
    // The path is appended to the content base without a separator, so the base has to end with
    // its own slash. The file name is the numbered pinyin of the word's pin, not its characters.
    DyeWordPin pin = DyeWordPin::fromTestWord(word);
    return serviceSettings().contentBase + QStringLiteral("zeltest/v5/new/") +
           PhonemeUtils::getPinyinWithNumberFromDyeWordPin(&pin) + QStringLiteral(".mp3");
}

// The player is created without a parent, so the caller has to put it into a layout. Registering
// it under `key` lets it be reached through intensiveTrainPlayers() as well as through the
// returned pointer.
MicAudioPlayer* makePlayer(IntensiveTrainPlayerKey key, const QString& url, bool autoPlay,
                           bool fromDevice, bool tappable, std::function<void()> onEnd,
                           std::function<void()> onError, const MediaEnvironment& media) {
    MicAudioPlayer::Options options;
    options.url = url;
    options.autoPlay = autoPlay;
    options.isFromDevice = fromDevice;
    options.enableClick = tappable;
    options.audioCompletedGapTime = kPlayerGapMs;
    options.onAudioCompleted = std::move(onEnd);
    options.onAudioError = std::move(onError);
    options.size = 40;
    auto* made = new MicAudioPlayer(std::move(options), nullptr, media);
    intensiveTrainPlayers().attach(key, made);
    return made;
}

// The model reading starts on its own, and its end calls the provider's playMyAudio. The own
// player is built with the state's flag of that moment; later values reach it through
// followMineAudio, without rebuilding the comparison.
CompareStep compareStep(const IntensiveTrainTestModel& state, IntensiveTrainTestProvider& run,
                        const MediaEnvironment& media, bool stacked) {
    IntensiveTrainTestProvider* provider = &run;
    MicAudioPlayer* model = makePlayer(
        vsSampleAudioKey, modelAudioUrl(state.currentWord()), true, false, false,
        [provider] { provider->playMyAudio(); }, {}, media);
    // One callback serves both the end and an error, so a recording that can't be played still
    // reports back as finished and the run isn't left waiting for it.
    auto mineEnd = [provider] { provider->onMyAudioFinished(); };
    MicAudioPlayer* mine = makePlayer(vsMineAudioKey, state.myAudioUrl, state.playMyAudio,
                                      !modelAudioOnline(), false, mineEnd, mineEnd, media);
    // The players are built with their own click handling off, so the whole pill is the tap
    // target. The object name is the label with a prefix, for example "action_我的音频".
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
    // A tap can come after a player has been deleted; the guarded pointers then read as null and
    // the tap does nothing. The task set is captured by reference, so `media.tasks` must be
    // non-null here and must outlive the pills.
    QPointer<MicAudioPlayer> modelPlayer(model);
    QPointer<MicAudioPlayer> minePlayer(mine);
    QWidget* standard =
        pill(model, QStringLiteral("标准读音"), kGood, 1.0, [modelPlayer, &tasks = *media.tasks] {
            if (modelPlayer) {
                tasks.start(modelPlayer->play(true));
            }
        });
    QWidget* own =
        pill(mine, QStringLiteral("我的音频"), kText, 0.75, [minePlayer, &tasks = *media.tasks] {
            if (minePlayer) {
                tasks.start(minePlayer->play(true));
            }
        });
    CompareStep step;
    QWidget* pills = stacked ? column({standard, own}, 12) : row({standard, own}, 24);
    step.view = column({pills, pageText(QStringLiteral("请听一下对比音频"), 14, kText)}, 16);
    step.model = model;
    step.mine = mine;
    return step;
}

// A null `mine` means that no comparison is on show, and the call does nothing. The callbacks, the
// gap and the click setting repeat what compareStep passed, so a change there has to be made here
// too.
void followMineAudio(MicAudioPlayer* mine, const IntensiveTrainTestModel& state,
                     IntensiveTrainTestProvider& run) {
    if (!mine) {
        return;
    }
    IntensiveTrainTestProvider* provider = &run;
    MicAudioPlayer::Options options;
    options.url = state.myAudioUrl;
    options.autoPlay = state.playMyAudio;
    options.isFromDevice = !modelAudioOnline();
    options.audioCompletedGapTime = kPlayerGapMs;
    options.enableClick = false;
    options.onAudioCompleted = [provider] { provider->onMyAudioFinished(); };
    options.onAudioError = options.onAudioCompleted;
    mine->updateOptions(std::move(options));
}

StepAction stepAction(const IntensiveTrainTestModel& state, const StepActionParts& parts) {
    QPointer<QObject> page(parts.page);
    IntensiveTrainTestProvider* run = parts.run;
    // Binds a provider method to a callback guarded by the page. The check covers the page alone;
    // `run` is called through a raw pointer and must live at least as long as the page.
    auto call = [page, run](void (IntensiveTrainTestProvider::*operation)()) {
        return [page, run, operation] {
            if (page) {
                (run->*operation)();
            }
        };
    };
    DelayScheduler* scheduler = parts.media.scheduler;
    StepAction step;
    QWidget* made = nullptr;
    // `made` stays null for a status without a case, for a skipped sample and for a recording step
    // that returns null; the blank widget after the switch stands in for these.
    switch (state.currentTrainStatus) {
        case TrainStatus::playingSampleAudio:
            // The end of the sample calls `preparing`. With `playsSample` false nothing is built
            // here that would make that call, so the run has to move on by other means.
            if (parts.playsSample) {
                MicAudioPlayer* sample = makePlayer(
                    sampleAudioKey, modelAudioUrl(state.currentWord()), true, false, false,
                    call(&IntensiveTrainTestProvider::preparing), {}, parts.media);
                step.players[static_cast<size_t>(sampleAudioKey)] = sample;
                made = column({sample, pageText(QStringLiteral("请认真听范音"), 14, kText)}, 12);
            }
            break;
        case TrainStatus::preparing:
            made = column(
                {loadingCircle(scheduler), pageText(QStringLiteral("请准备…"), 14, kText)}, 12);
            break;
        // Called without an empty check, as is `errorTip` below, so the page has to set both
        // functions before these statuses come up.
        case TrainStatus::preRecording:
        case TrainStatus::recording:
            made = parts.recordingStep(state.currentTrainStatus);
            break;
        case TrainStatus::analyzing:
            made = column(
                {loadingCircle(scheduler), pageText(QStringLiteral("提交中…"), 14, kText)}, 12);
            break;
        case TrainStatus::vsAudio: {
            const CompareStep compare = compareStep(state, *run, parts.media, parts.stackedCompare);
            // The key's numeric value is the index into `players`, so the keys used here have to
            // stay within 0 to 2.
            step.players[static_cast<size_t>(vsSampleAudioKey)] = compare.model;
            step.players[static_cast<size_t>(vsMineAudioKey)] = compare.mine;
            made = compare.view;
            break;
        }
        case TrainStatus::successResult: {
            QWidget* next = intensiveCircleButton(IntensiveResultAction::next,
                                                  call(&IntensiveTrainTestProvider::goNext),
                                                  parts.ringSeconds, parts.media.scheduler);
            made = row({next}, 0);
            break;
        }
        case TrainStatus::errorResult: {
            QWidget* tip = parts.errorTip();
            QWidget* again = intensiveCircleButton(IntensiveResultAction::again,
                                                   call(&IntensiveTrainTestProvider::testAgain));
            // The countdown sits on this button alone: if the user does nothing, the ring runs out
            // and calls goNext, while a repeat needs a tap.
            QWidget* next = intensiveCircleButton(IntensiveResultAction::next,
                                                  call(&IntensiveTrainTestProvider::goNext),
                                                  parts.ringSeconds, parts.media.scheduler);
            made = column({tip, row({again, next}, 60)}, 16);
            break;
        }
        case TrainStatus::finished: {
            // Once the run reports itself finished, the button is built without a ring, so
            // rebuilding the view can't call `finish` again through a new countdown.
            std::optional<int> ring;
            if (!run->finished()) {
                ring = parts.ringSeconds;
            }
            std::function<void()> finish = parts.finish;
            QWidget* done = intensiveCircleButton(
                IntensiveResultAction::finish,
                [page, finish] {
                    if (page) {
                        finish();
                    }
                },
                ring, parts.media.scheduler);
            made = row({done}, 0);
            break;
        }
        default:
            break;
    }
    if (!made) {
        made = new QWidget();
    }
    // The search goes through all descendants, so it finds the ring deep inside a circle button.
    // It gives null for a step without one.
    step.resultRing = made->findChild<CircularProgressBar*>();
    made->setMinimumHeight(px(150));
    step.view = made;
    return step;
}

std::optional<std::vector<QColor>> sheetColors(const QStringList& codes) {
    if (codes.isEmpty()) {
        return std::nullopt;
    }
    std::vector<QColor> made;
    for (const QString& code : codes) {
        // The test for "2" comes first, so the worst digit decides: "012" gives the poor colour,
        // "010" the fair one and "000" the text colour.
        made.push_back(QColor::fromRgba(code.contains(u'2')   ? kPoor
                                        : code.contains(u'1') ? kFair
                                                              : kText));
    }
    return made;
}

void openWordSheet(IntensiveTrainTestProvider& run, QObject* page) {
    const IntensiveTrainTestModel& state = run.state();
    const TrainStatus status = state.currentTrainStatus;
    if (status == TrainStatus::preRecording || status == TrainStatus::recording ||
        status == TrainStatus::analyzing) {
        return;
    }
    // `state` refers to the run's own state, so the colours, the word and the other readings are
    // taken before changeExamStatus is called on the run. `others` also has to be ready before
    // `word` is moved into the sheet.
    std::optional<std::vector<QColor>> colors = sheetColors(state.dyeList);
    TestWord word = state.currentWord();
    const QStringList others = intensiveOtherPinyins(word);
    run.changeExamStatus(false);
    IntensiveTrainTestProvider* provider = &run;
    QPointer<QObject> alive(page);
    showInstensiveTrainWordSheet(
        run.services().controls, others,
        [provider, alive] {
            if (alive) {
                provider->changeExamStatus(false);
            }
        },
        std::move(word), std::move(colors));
}

QCoro::Task<bool> collectCurrentWord(IntensiveTrainTestProvider& run) {
    // Copied because the run may go on to another word while the toggle is awaited. `run` is a
    // reference and has to stay alive until the coroutine ends.
    const TestWord word = run.state().currentWord();
    if (word.word.isEmpty()) {
        co_return false;
    }
    int64_t collect = word.collect;
    try {
        collect = co_await toggleIntensiveTrainCollect(run.services(), word);
    } catch (const std::exception& error) {
        clog(QStringLiteral("intensive collect error: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
    // The queue may have grown meanwhile; every entry of the word takes the flag.
    for (TestWord& entry : *run.mutableState().wordsList) {
        // Both characters and pinyin have to match, so an entry with the same characters but
        // another reading keeps its own flag.
        if (entry.word == word.word && entry.pinyin == word.pinyin) {
            entry.collect = collect;
        }
    }
    co_return true;
}

}  // namespace intensive_train_parts
