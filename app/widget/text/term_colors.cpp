/*
 * Chooses a text colour by going through rules in a fixed order, where the first that gives a
 * colour wins. getWordOrPinyinColor() holds that order and consults the learner's scores and the
 * set of misread characters on the way. The result depends only on the arguments and that constant
 * set.
 */
#include "widget/text/term_colors.h"

#include <QSet>

#include "entity/test_word.h"

namespace {

const QString kMisreadText = QStringLiteral(
    "拎挫缫骇符铺黯厩叻瑟髓涩迄谬硫灸燃绢癣怆焖甚阙揩冼临槐镁窘伶碾捺拢凿氮苯憎矩颊磷簇粟绥囤吮召"
    "赦芯翁痕滨率络笋蹈剖扯钾峦拈唾讷眸勋埂冗鞘蒲璀矗篡虐秆晌鲤柄魉蕨祛捋允缶炕梗膝埽豁闸铡剜邹润"
    "旬框踩纫窜擂裆氢玖筛鳃榄舜犁酒瞟涮浊舰铙镖钠掸漱辙窕糠揪闩匀赫砣碑琳荫忏荀曰獒沤焱蛤颇酶勒摁"
    "撒扎炅禅岑淆湍嘞盎馁浓臀疟馕遣姊陨臼寡趋蚪慨崩纳称征簸氛讼阀蕴哀沸衬胭癖搀辱酗钳庸迥悼屏延嚷"
    "榫箕荸荠笸赖腑禁削辛绯褴褛佼卵筹措擞");

// The set is built on the first call and reused, so a lookup does not search the string.
const QSet<QChar>& misreadCharacters() {
    static const QSet<QChar> characters(kMisreadText.begin(), kMisreadText.end());
    return characters;
}

}  // namespace

// The size test also guards front() against an empty string. A character stored as two UTF-16
// units never matches.
bool isMisreadCharacter(const QString& character) {
    return character.size() == 1 && misreadCharacters().contains(character.front());
}

// Entries with a `wrongExtent` of 0 or less are passed over. The first one left decides alone: 59
// is red, 60 and 80 are orange, and 81 gives none even if a later entry for the same character
// scores lower.
std::optional<QColor> getMineWrongColor(const QString& character,
                                        const std::vector<TestWord>& testWords) {
    for (const TestWord& word : testWords) {
        if (word.word != character || word.wrongExtent <= 0) {
            continue;
        }
        if (word.score < 60) {
            return term_colors::kWrong;
        }
        if (word.score <= 80) {
            return term_colors::kFlawed;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QColor getWordOrPinyinColor(const TermColorInput& input, const std::vector<TestWord>& testWords) {
    // A row colour overrides every mark and the selection, but not a placeholder, which stays
    // invisible.
    if (input.evenRowTextColor && !input.placeholder) {
        return *input.evenRowTextColor;
    }
    if (input.placeholder) {
        return Qt::transparent;
    }
    if (input.showMineWrong) {
        // Without a colour from the scores the later rules still apply.
        if (const auto mine = getMineWrongColor(input.character, testWords)) {
            return *mine;
        }
    }
    if (input.showUserWrong && !input.character.isEmpty() && isMisreadCharacter(input.character)) {
        return term_colors::kWrong;
    }
    // The two branches read different marks: the digit counts only with `enableDyePin`,
    // `wrongMark` and `pauseFlag` only without it. 2 and 4 are tested before 1, so a digit string
    // of "12" is red.
    if (input.enableDyePin) {
        if (input.digit.contains(u'2') || input.digit.contains(u'4')) {
            return term_colors::kWrong;
        }
        if (input.digit.contains(u'1')) {
            return term_colors::kFlawed;
        }
        if (input.selected) {
            return input.isInVideo ? term_colors::kVideoSelected : term_colors::kSelected;
        }
    } else {
        if (input.wrongMark || input.pauseFlag) {
            return term_colors::kWrong;
        }
        if (input.selected) {
            return term_colors::kSelected;
        }
    }
    // Reached only when nothing above applied; in a video, syllables and characters share one
    // colour.
    if (input.isInVideo) {
        return term_colors::kVideoText;
    }
    return input.isPinyin ? term_colors::kPinyin : term_colors::kText;
}
