#include "page/exam/wrong_word_retest/wwr_utils.h"

#include <QDateTime>

#include "database/wrong_word_dao.h"
#include "new/route/vodu_vodez.h"
#include "page/exam/wrong_word_retest/wrong_word_pages_builder.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

// Whether the mark's colour digits hold one that the retest type counts: 1 weak, 2 wrong,
// 3 either, 7 also a lost character.
bool wwrCountsAsWrong(const DyeWordPin& pin, int64_t type) {
    if (PhonemeUtils::isPunctuationMark(pin.word)) {
        return false;
    }
    const QString dye = pin.dye.value_or(QString());
    const bool weak = dye.contains(u'1');
    const bool wrong = dye.contains(u'2');
    const bool lost = dye.contains(u'4');
    switch (type) {
        case 1:
            return weak;
        case 2:
            return wrong;
        case 7:
            return weak || wrong || lost;
        default:
            return weak || wrong;
    }
}

}  // namespace

QCoro::Task<std::optional<WrongWord>> WwrUtils::getWrongWord3(AiPaper paper,
                                                              DyeWordPinList wordPins,
                                                              DyeWordPinList termPins,
                                                              DyeWordPinList articlePins,
                                                              WrongWordRetestModel switches) {
    if (wordPins.empty() && termPins.empty() && articlePins.empty()) {
        co_return std::nullopt;
    }
    WrongWordDao dao;
    const std::vector<WrongWord> stored = dao.getWrongWordByAiPaperId(paper.id);
    if (!stored.empty() && stored.front().range == switches.range) {
        co_return stored.front();
    }
    std::vector<DyeWordPin> words;
    const DyeWordPinList* parts[] = {&wordPins, &termPins, &articlePins};
    for (int part = 0; part < 3; ++part) {
        if ((switches.range & (int64_t{1} << part)) == 0) {
            continue;
        }
        for (const auto& pin : *parts[part]) {
            if (pin && wwrCountsAsWrong(*pin, switches.type) &&
                static_cast<int64_t>(words.size()) < switches.maxWords) {
                words.push_back(*pin);
            }
        }
    }
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const WrongWord set = WrongWord::init({.aiPaperId = paper.id,
                                           .allCount = static_cast<int64_t>(words.size()),
                                           .allWordList = words,
                                           .correctCount = 0,
                                           .createTime = now,
                                           .currentCorrectCount = 0,
                                           .hasShowedClearTip = 0,
                                           .range = switches.range,
                                           .remainingCount = static_cast<int64_t>(words.size()),
                                           .resetTimes = 0,
                                           .testCount = 0,
                                           .type = 1,
                                           .updateTime = now});
    dao.insertWrongWord(set);
    const std::vector<WrongWord> newest = dao.getWrongWordByAiPaperId(paper.id);
    if (newest.empty()) {
        co_return std::nullopt;
    }
    co_return newest.front();
}

std::vector<DyeWordPin> WwrUtils::setWrongWordList(const std::vector<DyeWordPin>& pins,
                                                   int64_t type, int64_t maxWords) {
    std::vector<DyeWordPin> chosen;
    for (const DyeWordPin& pin : pins) {
        if (wwrCountsAsWrong(pin, type) && static_cast<int64_t>(chosen.size()) < maxWords) {
            chosen.push_back(pin.deepCopy());
        }
    }
    return chosen;
}

std::vector<DyeWordPin> WwrUtils::getParsedErDwpList(const std::vector<DyeWordPin>& pins) {
    std::vector<DyeWordPin> parsed;
    for (const DyeWordPin& pin : pins) {
        parsed.push_back(parsedErDwp(pin, {}));
    }
    return parsed;
}

DyeWordPin WwrUtils::parsedErDwp(const DyeWordPin& pin, const ErhuaStartLog&) {
    return pin.deepCopy();
}

bool WwrUtils::opensRetestResult(const std::optional<WrongWordRetestModel>& switches,
                                 const WrongWord& wrongWord) {
    if (!switches) {
        return false;
    }
    const int64_t remaining = wrongWord.remainingCount.value_or(0);
    return remaining >= 1 && remaining <= switches->noTestRemainingCount &&
           wrongWord.testCount.value_or(0) >= switches->noTestTimes;
}

void WwrUtils::jumpToWrongWord(const std::optional<WrongWordRetestModel>& switches,
                               const WrongWord& wrongWord, const QString& from) {
    clog(QStringLiteral("jumpToWrongWord ") + QString::number(wrongWord.allCount.value_or(0)) +
         u' ' + QString::number(wrongWord.remainingCount.value_or(0)) + u' ' +
         QString::number(wrongWord.testCount.value_or(0)));
    if (opensRetestResult(switches, wrongWord)) {
        ones().to(WrongWordResultPageBuilder::pageOf({{wrongWord, from}},
                                                     QStringLiteral("WrongWordResultPage")));
        return;
    }
    ones().to(WrongWordCollectPageBuilder::pageOf({{wrongWord, from}},
                                                  QStringLiteral("WrongWordCollectPage")));
}
