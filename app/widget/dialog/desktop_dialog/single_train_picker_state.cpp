/*
 * Keeps the choices of a single-training picker and turns taps into changes of observable values.
 * Construction reads the remote parameters first, because the weak items depend on weaknessCount,
 * then sets the opening multi-selection; the syllables come later through initPyGroupData. syIndex
 * is a position in syList and pyIndex a position in groupPyList, so an index has meaning only
 * together with the list it was set for. confirmation reads these values and changes nothing.
 */
#include "widget/dialog/desktop_dialog/single_train_picker_state.h"

#include <utility>

#include <QTimer>

#include <nlohmann/json.hpp>

#include "framework/global_providers.h"
#include "new/base/practice_store.h"
#include "service/online_args/online_param_map.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/test/train_utils.h"

namespace {

// ordered_json keeps the keys in insertion order, and dump() without an indent gives a single line
// that suits the log.
QString pickerJson(const nlohmann::ordered_json& json) {
    return QString::fromStdString(json.dump());
}

QString pickerListJson(const std::vector<SelectSingleContent>& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const SelectSingleContent& item : list) {
        array.push_back(item.toJson());
    }
    return pickerJson(array);
}

// A list as the log lines write it: "[a, b]".
QString pickerListText(const QStringList& items) {
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

}  // namespace

SingleTrainPickerState::SingleTrainPickerState(SingleTrainPickerArgs args,
                                               const PracticeCalls& practice, QObject* parent)
    : QObject(parent), args_(std::move(args)) {
    readRemoteParams();
    readWeakItems(practice);
    if (args_.form == SingleTrainPickerForm::sheet) {
        log(QStringLiteral("selectSingleContentList ") +
            pickerListJson(args_.selectSingleContentList));
    }
    // In the sheet, a list of kind 2 or 3 describes a syllable and is left to restoreCombination.
    // The dialog has no such step and takes any given list as chosen initials and finals.
    const bool preselect = args_.form == SingleTrainPickerForm::dialog || args_.selectType <= 1;
    if (preselect && !args_.selectSingleContentList.empty()) {
        QStringList contents;
        for (const SelectSingleContent& item : args_.selectSingleContentList) {
            contents.append(item.content);
        }
        selectSmYmList.set(contents);
    }
    if (pyGroupEnabled) {
        // The group column is complete at once; the syllables follow on the next turn.
        syList = single_train_pinyin::groupKeys();
        // The delay lets whoever creates this object attach listeners first, so they still receive
        // the group list and a restored combination. With this object as the context, the call is
        // dropped if the object is destroyed before it runs.
        QTimer::singleShot(0, this, &SingleTrainPickerState::initPyGroupData);
    }
}

void SingleTrainPickerState::readRemoteParams() {
    const std::optional<SingleTrainParamsEntity>& params =
        globalProvider().read(onlineParamProvider).single_train_params;
    // Without remote parameters the member defaults stay: no group page, no weak items and a limit
    // of four.
    if (!params) {
        return;
    }
    if (args_.form == SingleTrainPickerForm::sheet) {
        log(QStringLiteral("singleTrainParamsEntity ") + pickerJson(params->toJson()) +
            QStringLiteral(" ,") + onlineParams().getValue(QStringLiteral("single_train_params")));
    }
    pyGroupEnabled = params->pyGroupSwitchBool();
    weaknessCount = static_cast<int>(params->weaknessCount.value_or(0));
    // Without a remote limit both forms allow four, so that the sheet never refuses every item.
    multiSelectMaxCount = static_cast<int>(params->multiSelectMaxCount.value_or(4));
}

void SingleTrainPickerState::readWeakItems(const PracticeCalls& practice) {
    const std::optional<TrainDataWithScore>& scores = practice.store().state().trainDataWithScore;
    // A count of 0, which also stands in for an absent remote value, leaves multiWeaknessPy empty,
    // so isWeak is false for every item.
    if (!scores || weaknessCount <= 0) {
        return;
    }
    if (args_.form == SingleTrainPickerForm::sheet) {
        log(QStringLiteral("trainDataWithScore weaknessCount ") + QString::number(weaknessCount) +
            QStringLiteral(" , ") + pickerJson(scores->toJson()));
    }
    multiWeaknessPy = TrainUtils::getLowestPinyinScores(*scores, weaknessCount);
    log((args_.form == SingleTrainPickerForm::dialog ? QStringLiteral("[SingleTrainDesktop] ")
                                                     : QString()) +
        QStringLiteral("multiWeaknessPy ") + pickerListText(multiWeaknessPy));
}

void SingleTrainPickerState::log(const QString& line) const {
    if (args_.form == SingleTrainPickerForm::dialog) {
        clog(line);
    } else {
        printToConsole(line);
    }
}

SingleTrainPickerState::ChipTap SingleTrainPickerState::tapSmYm(const QString& item) {
    QStringList chosen = selectSmYmList.value();
    if (chosen.contains(item)) {
        // The last item goes only through the clear control.
        if (chosen.size() <= 1) {
            return ChipTap::unchanged;
        }
        chosen.removeAll(item);
        selectSmYmList.set(chosen);
        return ChipTap::removed;
    }
    // The comparison is "at least" because the opening list is taken over without being cut to the
    // limit. With a limit of 4, a fifth item is refused, and so is a sixth when five were given at
    // the start.
    if (chosen.size() >= multiSelectMaxCount) {
        return ChipTap::atLimit;
    }
    chosen.append(item);
    selectSmYmList.set(chosen);
    return ChipTap::added;
}

bool SingleTrainPickerState::clearSelected() {
    if (selectSmYmList.value().isEmpty()) {
        return false;
    }
    selectSmYmList.set({});
    return true;
}

void SingleTrainPickerState::selectGroup(int group) {
    if (group == syIndex.value()) {
        return;
    }
    // The list changes while pyIndex still holds the position from the old group, so listeners may
    // briefly mark a syllable of the new one. Setting -1 as the last step takes that mark away.
    updateGroupPyListBySy(group);
    syIndex.set(group);
    pyIndex.set(-1);
}

void SingleTrainPickerState::selectPy(int index) {
    // The bound is the current group's size, so pyIndex cannot be set past the end of a shorter
    // list. A position outside it keeps the earlier choice.
    if (index >= 0 && index < static_cast<int>(groupPyList.size())) {
        pyIndex.set(index);
    }
}

std::optional<SingleTrainChoice> SingleTrainPickerState::confirmation(bool combinationPage) const {
    if (combinationPage) {
        // The indices go on unchecked: while no syllable is chosen, combinationChoice receives -1
        // as the last argument.
        return single_train_pinyin::combinationChoice(syList, syIndex.value(), groupPyList,
                                                      pyIndex.value());
    }
    if (selectSmYmList.value().isEmpty()) {
        return std::nullopt;
    }
    return single_train_pinyin::multiSelectChoice(selectSmYmList.value());
}

void SingleTrainPickerState::initPyGroupData() {
    syList = single_train_pinyin::groupKeys();
    allPyList.clear();
    // The ":/" prefix reads the packaged alphabet from the Qt resources. A given alphabetPath is
    // used exactly as it stands.
    const QString path = args_.alphabetPath.isEmpty()
                             ? QStringLiteral(":/") + single_train_pinyin::alphabetAsset()
                             : args_.alphabetPath;
    const std::vector<PinyinSyllable> syllables =
        single_train_pinyin::loadAllPinyinGroup(path, [this](const QString& line) { log(line); });
    allPyList = single_train_pinyin::pairSyllables(
        syllables, args_.form == SingleTrainPickerForm::dialog
                       ? single_train_pinyin::tonedUmlautSpellings()
                       : single_train_pinyin::combiningUmlautSpellings());
    // Group 0 matches the starting value of syIndex. This and restoreCombination both pick from
    // allPyList, so they must follow the pairing above.
    updateGroupPyListBySy(0);
    if (args_.form == SingleTrainPickerForm::sheet && !args_.selectSingleContentList.empty() &&
        args_.selectType > 1) {
        restoreCombination();
    }
}

void SingleTrainPickerState::updateGroupPyListBySy(int group) {
    std::optional<std::vector<SyPyBean>> members =
        single_train_pinyin::groupPyListBySy(allPyList, syList, group);
    // No result means the old list stays and nothing is signalled, whereas an empty result would
    // replace the list and clear the chips.
    if (!members) {
        return;
    }
    groupPyList = std::move(*members);
    if (args_.form == SingleTrainPickerForm::sheet) {
        QStringList syllables;
        for (const SyPyBean& pair : groupPyList) {
            syllables.append(pair.py);
        }
        log(QStringLiteral("updateGroupPyListBySy group: ") + pickerListText(syllables));
    }
    emit groupPyListChanged();
}

void SingleTrainPickerState::restoreCombination() {
    log(QStringLiteral("initPyGroupData ---"));
    tabIndex.set(1);
    // front() needs a list that is not empty, which initPyGroupData checks before it calls this.
    // The index of the first item serves as the group row.
    const int group = static_cast<int>(args_.selectSingleContentList.front().index);
    syIndex.set(group);
    updateGroupPyListBySy(group);
    const auto [sm, ym] = single_train_pinyin::restoredSmYm(args_.selectSingleContentList, group);
    log(QStringLiteral("initPyGroupData sm ") + sm + QStringLiteral(" ,ym ") + ym);
    for (std::size_t i = 0; i < groupPyList.size(); ++i) {
        log(QStringLiteral("initPyGroupData syPyBean ") + pickerJson(groupPyList[i].toJson()));
        // Both parts must match, and the first match wins: if the third pair fits, pyIndex becomes
        // 2. Without a match pyIndex is not touched, so the group opens with no syllable chosen.
        if (groupPyList[i].sm == sm && groupPyList[i].ym2 == ym) {
            pyIndex.set(static_cast<int>(i));
            return;
        }
    }
}
