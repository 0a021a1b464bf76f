/*
 * Turns a stored word into a card and shows it as a dialog under one fixed tag, which the card's
 * close callback and the dismiss function both use. Opening a card empties a list of changed words
 * in the shared controls state, and each collect toggle adds to that list or removes from it. The
 * dialog gets a check on whether the list holds anything, so the list links the card's toggles to
 * what happens on closing.
 */
#include "widget/bottom_sheet/instensive_train_word_sheet.h"

#include <algorithm>

#include "base/base_audio_service.h"
#include "database/test_word_dao.h"
#include "framework/global_providers.h"
#include "lib_base/dialog/base_dialog.h"
#include "new/model/frequent_word_store.h"
#include "widget/controls_state.h"

namespace {

const QString kInstensiveTrainWordSheetTag = QStringLiteral("instensive_train_word_sheet");

TrainWordCardFields instensiveCardFields(TestWord& word, QStringList otherPinyins,
                                         std::optional<std::vector<QColor>> textColors) {
    TrainWordCardFields fields;
    fields.word = word.word;
    fields.showPinyin = word.showPinyin();
    fields.otherPinyins = std::move(otherPinyins);
    fields.textColors = std::move(textColors);
    fields.mainCellWidth = 64;
    fields.spacedOtherReadings = false;
    fields.collected = word.collect == 1;
    fields.close = [] { dismissInstensiveTrainWordSheet(); };
    return fields;
}

}  // namespace

// The base is initialised before word_, so the fields are read from `word` while it is still
// whole; only then is it moved into the member.
InstensiveWordCardWidget::InstensiveWordCardWidget(TestWord word, QStringList otherPinyins,
                                                   std::optional<std::vector<QColor>> textColors,
                                                   const ControlsServices& services,
                                                   AudioService& audio, QWidget* parent)
    : TrainWordCard(instensiveCardFields(word, std::move(otherPinyins), std::move(textColors)),
                    services, audio, parent),
      word_(std::move(word)) {}

// `collected` is the state before the tap: false sets collect to 1, true sets it back to 0.
QCoro::Task<> InstensiveWordCardWidget::changeCollect(bool collected) {
    const bool next = !collected;
    setCollected(next);
    word_.collect = next ? 1 : 0;
    // Copied after collect is set, so the change list and the database write both carry the new
    // value.
    const TestWord word = word_;
    auto& changed = services_.state.instensiveCollectChanges;
    const auto found = std::find(changed.begin(), changed.end(), word);
    // An equal entry is taken out rather than added twice, so the list can become empty again.
    if (found != changed.end()) {
        changed.erase(found);
    } else {
        changed.push_back(word);
    }
    co_await frequentWordStore().markLocalTrainWordsChanged();
    try {
        TestWordDao(services_.database).updateCollectTestWord(word, next);
    } catch (const std::exception&) {
        // Logged by the store; the card and the word keep the new state.
    }
}

void showInstensiveTrainWordSheet(const ControlsServices& services, QStringList otherPinyins,
                                  std::function<void()> onDismiss, TestWord word,
                                  std::optional<std::vector<QColor>> textColors) {
    std::vector<TestWord>& changed = services.state.instensiveCollectChanges;
    // Drops what an earlier card left, so the check below reports only toggles made from now on.
    // The check holds a reference, so the controls state must outlive the dialog.
    changed.clear();
    auto* card =
        new InstensiveWordCardWidget(std::move(word), std::move(otherPinyins),
                                     std::move(textColors), services, AudioService::instance());
    showTrainWordCard(
        services.tasks, card, kInstensiveTrainWordSheetTag, [&changed] { return !changed.empty(); },
        std::move(onDismiss));
}

void dismissInstensiveTrainWordSheet() {
    dismissDialog(kInstensiveTrainWordSheetTag);
}
