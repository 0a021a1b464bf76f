/*
 * Rebuilds single parts of an intensive training page: a new control is made from the run's
 * current state and put into its holder in place of the old one. Taps go back to the run, and
 * their callbacks hold a guarded pointer to the page, so a tap that comes after the page went does
 * nothing. The pages supply `rebuildAction`, which draws the action area for them.
 */
#include "page/exam/intensive_train/intensive_train_test/intensive_train_page_views.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "widget/audio_player/mic_audio_player.h"

namespace {

constexpr int kIntensiveFinishRedrawMs = 100;

}  // namespace

IntensiveTrainPageViews::IntensiveTrainPageViews(QObject* page, IntensiveTrainTestProvider& run)
    : provider_(run), page_(page) {}

// The key's enumerator is the index: sample 0, vsSample 1, vsMine 2. Null once the player is
// destroyed.
MicAudioPlayer* IntensiveTrainPageViews::player(IntensiveTrainPlayerKey key) const {
    return players_[static_cast<size_t>(key)].data();
}

QWidget* IntensiveTrainPageViews::actionButton(const QString& label) const {
    return action_ ? action_->findChild<QWidget*>(QStringLiteral("action_") + label) : nullptr;
}

DecoratedBox* IntensiveTrainPageViews::makeCard() {
    BoxDecoration decoration;
    decoration.color = Qt::white;
    decoration.borderRadius = BorderRadius::circular(SizeExtension::setWidth(12));
    auto* card = new DecoratedBox(decoration);
    card->setObjectName(QStringLiteral("intensiveCard"));
    card_ = card;
    return card;
}

void IntensiveTrainPageViews::rebuildCollect() {
    if (!collectHolder_) {
        return;
    }
    QPointer<QObject> page(page_);
    QWidget* control = intensiveCollectPill(provider_.state().currentWord().collect, [this, page] {
        if (page) {
            provider_.services().tasks.start(collectCurrentWord());
        }
    });
    intensive_train_parts::replaceIn(collectHolder_, collect_, control);
}

QCoro::Task<void> IntensiveTrainPageViews::collectCurrentWord() {
    QPointer<QObject> page(page_);
    // The page can go while this waits, so `page` is taken before the wait and tested before any
    // member is used.
    const bool changed = co_await intensive_train_parts::collectCurrentWord(provider_);
    if (page && changed) {
        rebuildCollect();
    }
}

void IntensiveTrainPageViews::rebuildPause() {
    QPointer<QObject> page(page_);
    IntensiveTrainTestProvider* run = &provider_;
    QWidget* control = intensivePauseControl(provider_.state().training, [page, run] {
        if (page) {
            run->changeExamStatus(true);
        }
    });
    intensive_train_parts::replaceIn(pauseHolder_, pause_, control);
}

void IntensiveTrainPageViews::rebuildPolyphoneBadge(TestWord& word, const QString& icon) {
    QWidget* badge = nullptr;
    if (!intensiveOtherPinyins(word).isEmpty()) {
        QPointer<QObject> page(page_);
        IntensiveTrainTestProvider* run = &provider_;
        badge = intensivePolyphoneBadge(word, icon, [page, run] {
            if (page) {
                intensive_train_parts::openWordSheet(*run, page);
            }
        });
        // `word` is a reference, so this empties the display pinyin in the caller's own word, and
        // only when a badge is shown.
        word.showPinyinS.clear();
    }
    intensive_train_parts::replaceIn(polyphoneHolder_, polyphone_, badge);
    if (badge) {
        polyphoneHolder_->setAlignment(badge, Qt::AlignHCenter);
    }
}

// The run finishes at once, but the redraw waits 100 ms. A null `scheduler` means the system
// clock; a test can pass its own to control the wait.
void IntensiveTrainPageViews::finishFromAction(MediaScheduler* scheduler) {
    provider_.finishTrain();
    QPointer<QObject> page(page_);
    MediaScheduler* clock = scheduler ? scheduler : &MediaScheduler::system();
    clock->singleShot(kIntensiveFinishRedrawMs, page_, [this, page] {
        if (page) {
            rebuildAction();
        }
    });
}

void IntensiveTrainPageViews::showAction(const intensive_train_parts::StepAction& step) {
    // `players_` has three slots, so a step may carry at most three players, in the order of the
    // keys.
    for (size_t key = 0; key < step.players.size(); ++key) {
        players_[key] = step.players[key];
    }
    resultRing_ = step.resultRing;
    intensive_train_parts::replaceIn(actionHolder_, action_, step.view);
}
