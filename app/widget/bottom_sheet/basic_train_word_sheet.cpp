/*
 * Shows a word card for one mark and keeps track of whether its collect state was changed. Opening
 * empties the shared change list and hands the dialog a check on it; changeCollect moves the pin
 * in and out of that list, so after an even number of taps the list is empty again. Closing goes
 * by the dialog's tag, so the card needs no pointer to its dialog.
 */
#include "widget/bottom_sheet/basic_train_word_sheet.h"

#include <algorithm>

#include "base/base_audio_service.h"
#include "database/test_word_dao.h"
#include "entity/test_word.h"
#include "framework/global_providers.h"
#include "lib_base/dialog/base_dialog.h"
#include "new/model/frequent_word_store.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "widget/controls_state.h"

namespace {

const QString kBasicTrainWordSheetTag = QStringLiteral("basic_train_word_sheet");

TrainWordCardFields basicCardFields(DyeWordPin& pin, QStringList otherPinyins) {
    TrainWordCardFields fields;
    fields.word = pin.word.value_or(QString());
    fields.showPinyin = pin.showPinyin();
    fields.otherPinyins = std::move(otherPinyins);
    fields.textColors = BasicWordCardWidget::buildTextColorList(pin);
    fields.mainCellWidth = 70;
    fields.spacedOtherReadings = true;
    // Only a value of exactly 1 counts as collected; a missing one does not.
    fields.collected = pin.collect.value_or(0) == 1;
    fields.close = [] { dismissBasicTrainWordSheet(); };
    return fields;
}

}  // namespace

// `dyeWordPin` must not be null: the base is initialised first and reads the fields through it,
// and only then does the member take the pointer over.
BasicWordCardWidget::BasicWordCardWidget(std::shared_ptr<DyeWordPin> dyeWordPin,
                                         QStringList otherPinyins, const ControlsServices& services,
                                         AudioService& audio, QWidget* parent)
    : TrainWordCard(basicCardFields(*dyeWordPin, std::move(otherPinyins)), services, audio, parent),
      dyeWordPin_(std::move(dyeWordPin)) {}

std::optional<std::vector<QColor>> BasicWordCardWidget::buildTextColorList(const DyeWordPin& pin) {
    const QString dye = pin.dye.value_or(QString());
    QStringList digits;
    for (const QChar digit : dye) {
        digits << QString(digit);
    }
    clog(QStringLiteral("_buildTextColorList dyeList ") + digits.join(u','));
    // A missing dye and an empty one both give nullopt rather than an empty list.
    if (dye.isEmpty()) {
        return std::nullopt;
    }
    std::vector<QColor> colors;
    for (const QString& digit : digits) {
        colors.push_back(trainWordMarkColor(digit));
    }
    return colors;
}

QCoro::Task<> BasicWordCardWidget::changeCollect(bool collected) {
    // `collected` is the state before the tap: true gives false here and a stored 0.
    const bool next = !collected;
    setCollected(next);
    const std::shared_ptr<DyeWordPin> pin = dyeWordPin_;
    pin->collect = next ? 1 : 0;
    auto& changed = services_.state.basicCollectChanges;
    // Matched by pointer, not by word. The first tap adds the pin and a second removes it, since
    // the card is then back at the state it opened with.
    const auto found = std::find(changed.begin(), changed.end(), pin);
    if (found != changed.end()) {
        changed.erase(found);
    } else {
        changed.push_back(pin);
    }
    TestWord word;
    word.word = pin->word.value_or(QString());
    word.pinyin = StringUtils::parsedDye2TestErHua(word.word, pin->pinyin.value_or(QString()));
    word.type = pin->type;
    word.score = pin->score.value_or(0);
    word.collect = pin->collect.value_or(0);
    // Awaited before the write, so the mark stands even when the update below throws.
    co_await frequentWordStore().markLocalTrainWordsChanged();
    try {
        TestWordDao(services_.database).updateCollectTestWord(word, next);
    } catch (const std::exception&) {
        // Logged by the store; the card and the pin keep the new state.
    }
}

void showBasicTrainWordSheet(const ControlsServices& services,
                             std::shared_ptr<DyeWordPin> dyeWordPin, QStringList otherPinyins,
                             std::function<void()> onDismiss) {
    std::vector<std::shared_ptr<DyeWordPin>>& changed = services.state.basicCollectChanges;
    // An entry left from an earlier card would make the closing check report a change that this
    // card never had.
    changed.clear();
    auto* card = new BasicWordCardWidget(std::move(dyeWordPin), std::move(otherPinyins), services,
                                         AudioService::instance());
    // The check refers to the list inside services.state, so that state must outlive the sheet.
    showTrainWordCard(
        services.tasks, card, kBasicTrainWordSheetTag, [&changed] { return !changed.empty(); },
        std::move(onDismiss));
}

void dismissBasicTrainWordSheet() {
    dismissDialog(kBasicTrainWordSheetTag);
}
