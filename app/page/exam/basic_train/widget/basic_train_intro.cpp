/*
 * Opens the introduction after checking that it was not shown yet, that a visible word is there to
 * point at and that the run has a first word to explain. A failed check leaves the preference
 * unset, so a later card can try again.
 */
#include "page/exam/basic_train/widget/basic_train_intro.h"

#include <utility>

#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/text/article_widget.h"

bool showBasicTrainIntroOnce(SpUtil& preferences, const ArticleWidget* words,
                             const BasicTrainTestModel& state, bool pinyinEnabled,
                             const std::function<void()>& beforeShow,
                             std::function<void()> onKnown) {
    if (preferences.getBool(PreferenceKeys::basicTrainIntroTipShowed)) {
        return false;
    }
    const QWidget* firstWord =
        words && !words->terms().isEmpty() ? words->terms().front() : nullptr;
    if (!firstWord || !firstWord->isVisible() || firstWord->size().isEmpty()) {
        return false;
    }
    const auto& groups = *state.testWordList;
    if (groups.empty() || groups.front().empty()) {
        return false;
    }
    DyeWordPin pin = DyeWordPin::fromTestWord(groups.front().front());
    if (beforeShow) {
        beforeShow();
    }
    // Stored as the dialog opens and not when it is confirmed, so an introduction cut short counts
    // as shown.
    preferences.putBool(PreferenceKeys::basicTrainIntroTipShowed, true);
    showBasicTrainIntroDialog(std::move(pin), std::move(onKnown), pinyinEnabled,
                              QRect(firstWord->mapToGlobal(QPoint(0, 0)), firstWord->size()));
    return true;
}
