/*
 * Routes a training card to the sheet that sets it up and remembers the last single-sound choice
 * in the preferences. The picker for single sounds and the handlers for an unfinished training are
 * registered from outside and kept in the application context, so they must be set before the
 * paths that use them can do more than log or skip. The continue-or-new question either calls the
 * registered continue handler or uploads the old run and then takes the same route as a direct
 * start.
 */
#include "page/home/practice.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "entity/train_type_model_entity.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "utils/clog.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/dialog/train/train_dialogs.h"

namespace {

// Cards with this word type go to the single-sound picker whatever their `type` is.
constexpr int64_t kPracticeSingleWordType = 7;

struct SingleTrainSheetSlot {
    Practice::SingleTrainSheetOpener opener;
};

struct UnfinishedTrainSlot {
    Practice::UnfinishedTrainActions actions;
};

// The new training of the continue-or-new question, once the unfinished one is uploaded.
QCoro::Task<void> practiceStartNewTrain(TrainTypeModelEntity card,
                                        std::vector<TestWord> selectedWordList) {
    // The card and words are parameters by value, so the coroutine frame keeps them alive through
    // the upload, after the dialog's callback has returned.
    const Practice::UnfinishedTrainActions& actions =
        appContext().state<UnfinishedTrainSlot>().actions;
    // Without an upload handler the new training opens at once; an upload that throws ends the
    // coroutine before it opens.
    if (actions.uploadUnfinishedTrain) {
        co_await actions.uploadUnfinishedTrain();
    }
    Practice::goTrainExecute(std::move(card), std::move(selectedWordList));
}

// A remembered item keeps only what it read with a content, an index and a title.
std::vector<SelectSingleContent> practiceRememberedItems(const nlohmann::ordered_json& list) {
    std::vector<SelectSingleContent> items;
    if (!list.is_array()) {
        return items;
    }
    for (const nlohmann::ordered_json& element : list) {
        if (!element.is_object()) {
            continue;
        }
        SelectSingleContent item;
        const auto content = element.find("content");
        item.content = content != element.end() && content->is_string()
                           ? QString::fromStdString(content->get<std::string>())
                           : QString();
        const auto index = element.find("index");
        // A missing, fractional or text index becomes -1, which the check below rejects; index 0
        // is valid and kept.
        item.index =
            index != element.end() && index->is_number_integer() ? index->get<int64_t>() : -1;
        const auto title = element.find("title");
        item.title = title != element.end() && title->is_string()
                         ? QString::fromStdString(title->get<std::string>())
                         : QString();
        if (!item.content.isEmpty() && item.index >= 0 && !item.title.isEmpty()) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

// The picker's first page for a choice: 0 none made, 1 initials and finals, 2 a syllable under
// an initial, 3 a syllable under a final.
int practiceSingleSelectType(const TrainTypeModelEntity& card) {
    const std::vector<SelectSingleContent> list =
        card.selectSingleContentList.value_or(std::vector<SelectSingleContent>());
    // A card without a combination counts as no choice even when it has items, unlike an empty
    // combination, which means plain initials and finals.
    if (list.empty() || !card.combinePy) {
        return 0;
    }
    if (card.combinePy->isEmpty()) {
        return 1;
    }
    // The first item alone decides: with a combination set, a first title of 声母 gives 2 and any
    // other title gives 3.
    return list.front().title == u"声母" ? 2 : 3;
}

}  // namespace

// A missing combination is stored as an empty string, so it reads back as present but empty, and a
// non-empty list then gives picker page 1 instead of 0.
void Practice::saveLastSingleTrainRecord(const TrainTypeModelEntity& card) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const SelectSingleContent& item :
         card.selectSingleContentList.value_or(std::vector<SelectSingleContent>())) {
        items.push_back(item.toJson());
    }
    nlohmann::ordered_json record;
    record["selectSingleContentList"] = std::move(items);
    record["combinePy"] = card.combinePy.value_or(QString()).toStdString();
    SpUtil::getInstance().putObject(PreferenceKeys::singleTrainRecord, record);
}

void Practice::getLastSingleTrainRecord(TrainTypeModelEntity& card, bool defaultValue) {
    const std::optional<nlohmann::ordered_json> record =
        SpUtil::getInstance().getObject(PreferenceKeys::singleTrainRecord);
    // The default choice is only for a record that is absent or not an object; a record with an
    // empty list does not get it.
    if (!record || !record->is_object()) {
        if (defaultValue) {
            card.selectSingleContentList =
                std::vector<SelectSingleContent>{{QStringLiteral("b"), 0, QStringLiteral("声母")}};
            card.combinePy = QString();
        }
        return;
    }
    const auto list = record->find("selectSingleContentList");
    // An empty or malformed list leaves the card's own items alone, but a filled one replaces them
    // even if none of its elements is usable. The combination below is overwritten in either case.
    if (list != record->end() && list->is_array() && !list->empty()) {
        card.selectSingleContentList = practiceRememberedItems(*list);
    }
    const auto combination = record->find("combinePy");
    card.combinePy = combination != record->end() && combination->is_string()
                         ? QString::fromStdString(combination->get<std::string>())
                         : QString();
}

// Checks the single-sound word type first, then `type` 1 for the basic sheet; everything else gets
// the intensive sheet, the only one that receives the word list. A missing word type counts as 0.
void Practice::goTrainExecute(TrainTypeModelEntity card, std::vector<TestWord> selectedWordList) {
    const int64_t wordType = card.wordType.value_or(0);
    if (wordType == kPracticeSingleWordType) {
        // Only a card without items takes the remembered choice, so one that brings its own keeps
        // it.
        if (!card.selectSingleContentList || card.selectSingleContentList->empty()) {
            getLastSingleTrainRecord(card);
        }
        const Practice::SingleTrainSheetOpener& opener =
            appContext().state<SingleTrainSheetSlot>().opener;
        if (!opener) {
            clog(QStringLiteral("no single-training picker is registered"));
            return;
        }
        const int selectType = practiceSingleSelectType(card);
        opener(card.selectSingleContentList.value_or(std::vector<SelectSingleContent>()),
               selectType,
               [card](int kind, std::vector<SelectSingleContent> list, QString combinePy) mutable {
                   // The picker is closed before the set-up sheet opens.
                   DialogUtil::close();
                   nlohmann::ordered_json items = nlohmann::ordered_json::array();
                   for (const SelectSingleContent& item : list) {
                       items.push_back(item.toJson());
                   }
                   // Logged from the JSON copy, before the list itself is moved into the card.
                   clog(QStringLiteral("showTrainSingleBottomSheet onConfirm ") +
                        QString::number(kind) + QStringLiteral(" ,") + combinePy +
                        QStringLiteral(" ,") + QString::fromStdString(items.dump()));
                   card.combinePy = combinePy;
                   card.selectSingleContentList = std::move(list);
                   TrainBottomSheetOptions options;
                   options.basicTrainType = BasicTrainType::single;
                   // Copied because the card belongs to the callback and must stay intact if it is
                   // called again.
                   options.trainTypeModelEntity = card;
                   showTrainBottomSheet(TrainType::basic, std::move(options));
               });
        return;
    }
    if (card.type == 1) {
        TrainBottomSheetOptions options;
        // Clamped so the cast stays within 0 to 7: -1 becomes 0 and 9 becomes 7.
        options.basicTrainType = static_cast<BasicTrainType>(std::clamp<int64_t>(wordType, 0, 7));
        options.trainTypeModelEntity = std::move(card);
        showTrainBottomSheet(TrainType::basic, std::move(options));
        return;
    }
    TrainBottomSheetOptions options;
    // The range is narrower here: a word type of 6 becomes 4.
    options.intensiveTrainType =
        static_cast<IntensiveTrainType>(std::clamp<int64_t>(wordType, 0, 4));
    options.intensiveTrainWords = std::move(selectedWordList);
    showTrainBottomSheet(TrainType::intensity, std::move(options));
}

void Practice::setSingleTrainSheetOpener(SingleTrainSheetOpener opener) {
    appContext().state<SingleTrainSheetSlot>().opener = std::move(opener);
}

void Practice::showMyContinueNewTrainSelectDialog(TrainTypeModelEntity card,
                                                  std::vector<TestWord> selectedWordList) {
    showContinueNewTrainSelectDialog(
        [] {
            // Looked up when the learner chooses, so a handler registered while the dialog is open
            // still counts.
            const auto& continueLastTrain =
                appContext().state<UnfinishedTrainSlot>().actions.continueLastTrain;
            if (!continueLastTrain) {
                clog(QStringLiteral("no unfinished-training handler is registered"));
                return;
            }
            continueLastTrain();
        },
        [card = std::move(card), words = std::move(selectedWordList)] {
            // The context's task set owns the coroutine, since nothing here waits for it; it gets
            // copies of the captured card and words.
            appContext().tasks().start(practiceStartNewTrain(card, words));
        });
}

// Replaces the whole set of handlers, so one left empty in `actions` clears the earlier one.
void Practice::setUnfinishedTrainActions(UnfinishedTrainActions actions) {
    appContext().state<UnfinishedTrainSlot>().actions = std::move(actions);
}
