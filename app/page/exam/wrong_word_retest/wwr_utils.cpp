/*
 * Finds or builds the wrong-word set of a paper and opens it. Both builders look for a stored set
 * first and reuse it when its range is unchanged; otherwise they gather candidate pins, choose
 * from them, insert a row and return the row read back. Article pins take a longer way than the
 * others: the divided article is fetched, the pins are numbered by its terms and merged, and the
 * terms are filtered. Exceptions on the way are logged and end as an empty result, so callers see
 * one kind of failure.
 */
#include "page/exam/wrong_word_retest/wwr_utils.h"

#include <chrono>
#include <exception>

#include <nlohmann/json.hpp>

#include "database/wrong_word_dao.h"
#include "framework/app_context.h"
#include "framework/vodu_vodez.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "page/exam/wrong_word_retest/wwr_log_text.h"
#include "utils/clock.h"
#include "utils/clog.h"

namespace {

const QString kWwrLog = QStringLiteral("_collWrongWordsRetest ");

// Null pins are skipped, so the result can be shorter than the list; the values are copies and
// later changes to them leave the given pins alone.
std::vector<DyeWordPin> wwrValues(const DyeWordPinList& pins) {
    std::vector<DyeWordPin> values;
    values.reserve(pins.size());
    for (const auto& pin : pins) {
        if (pin) {
            values.push_back(*pin);
        }
    }
    return values;
}

// The paper's stored set when it was made for the same range.
std::optional<WrongWord> wwrReusableSet(const std::vector<WrongWord>& stored,
                                        const WrongWordRetestModel& switches) {
    // Only the first stored row and its range are compared. A set made for range 3 is reused for
    // range 3 even when the type or the word limit differs, and a row without a range never
    // matches.
    if (stored.empty() || !stored.front().range || *stored.front().range != switches.range) {
        return std::nullopt;
    }
    clog(kWwrLog + QStringLiteral("数据库中已存在,且range不变,直接使用数据库的数据 ,allCount ") +
         QString::number(stored.front().allCount.value_or(0)));
    return stored.front();
}

// The article's terms that can be retested: the pins numbered by the divided article of the
// title, merged per term; none when the article cannot be divided.
QCoro::Task<std::vector<DyeWordPin>> wwrArticleTerms(QString title, DyeWordPinList pins,
                                                     bool splitMarks) {
    auto dividing = WwrUtils::getDividedArticle(title);
    const QString divided = co_await std::move(dividing);
    if (divided.isEmpty()) {
        co_return std::vector<DyeWordPin>{};
    }
    // The numbering gives each pin the place of one character of the text, so a run of marks such
    // as "……" held in one pin has to become two pins first, or the pins after it would shift by
    // one.
    const DyeWordPinList numbered = splitMarks ? WwrUtils::getSplitDwpList(pins) : pins;
    const std::vector<DyeWordPin> indexed = WwrUtils::processTermIndex(divided, numbered);
    if (indexed.empty()) {
        co_return std::vector<DyeWordPin>{};
    }
    // Merging needs the term numbers set just before, and the filter needs whole terms: run on
    // single characters it would drop them all for their length.
    co_return WwrUtils::filterNotOneTone0(WwrUtils::mergeWord2Term(indexed));
}

// Chooses the candidates, stores them as a new set of the paper and reads the paper's newest
// set back; `madeLog` begins the line that reports it.
std::optional<WrongWord> wwrStoreNewSet(const AiPaper& paper,
                                        const std::vector<DyeWordPin>& candidates,
                                        const WrongWordRetestModel& switches, int64_t recordType,
                                        const QString& madeLog) {
    // The limit is applied once to the whole candidate list, so parts joined by the caller share
    // it.
    const std::vector<DyeWordPin> chosen =
        WwrUtils::setWrongWordList(candidates, switches.type, switches.maxWords);
    clog(kWwrLog + QStringLiteral("错字重测统计 length ") + QString::number(chosen.size()));
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            Clock::system().now().time_since_epoch())
                            .count();
    // A new set starts with everything still to correct: 12 chosen words give allCount 12 and
    // remainingCount 12, with the correct and test counts at 0. An empty choice is stored too,
    // with both counts at 0.
    const auto count = static_cast<int64_t>(chosen.size());
    WrongWordDao dao(appContext().database());
    dao.insertWrongWord(WrongWord::init({.aiPaperId = paper.id,
                                         .allCount = count,
                                         .allWordList = chosen,
                                         .auFormat = QStringLiteral("mp3"),
                                         .correctCount = 0,
                                         .courseId = QString(),
                                         .createTime = now,
                                         .currentCorrectCount = 0,
                                         .hasShowedClearTip = 0,
                                         .range = switches.range,
                                         .remainingCount = count,
                                         .resetTimes = 0,
                                         .testCount = 0,
                                         .type = recordType,
                                         .updateTime = now,
                                         .urlPath = paper.urlPath,
                                         .auFormat1 = QString()}));
    // The result is taken from the database and not from the object inserted above, so the caller
    // gets the set as it was stored.
    const std::vector<WrongWord> newest = dao.getWrongWordByAiPaperId(paper.id);
    clog(kWwrLog + QStringLiteral("list1.length ") + QString::number(newest.size()) +
         QStringLiteral(" ,aiPaperId ") + paper.id);
    if (newest.empty()) {
        return std::nullopt;
    }
    const WrongWord& made = newest.front();
    clog(madeLog + wwr_log_text::numberText(made.allCount) + u' ' +
         QString::number(made.getAllWordList().size()));
    return made;
}

}  // namespace

// The paper, pins and switches are taken by value because the coroutine can suspend while the
// article is fetched; references could outlive the caller's objects.
QCoro::Task<std::optional<WrongWord>> WwrUtils::getWrongWord1(AiPaper paper, DyeWordPinList pins,
                                                              WrongWordRetestModel switches,
                                                              int64_t recordType) {
    // A missing part becomes -1, which matches none of the cases below, so such a paper is never
    // covered.
    const int64_t part = paper.subIndex.value_or(-1);
    QString title = paper.articleTitle.value_or(QString());
    bool covered = false;
    if (switches.switchBool()) {
        // The range is a bit mask: 5 is 1 + 4 and covers parts 0 and 2 but not 1. The article also
        // needs a title, since its divided text is looked up by it.
        covered = (part == 0 && (switches.range & 1) != 0) ||
                  (part == 1 && (switches.range & 2) != 0) ||
                  (part == 2 && (switches.range & 4) != 0 && !title.isEmpty());
    }
    const QString readingPrefix = QStringLiteral("短文朗读:");
    // The article is looked up by its bare title, so "短文朗读:春" is cut to "春" before the lookup.
    if (covered && part == 2 && title.startsWith(readingPrefix)) {
        title.remove(0, readingPrefix.size());
    }
    clog(kWwrLog + QStringLiteral("start subIndex ") + QString::number(part) +
         QStringLiteral(" ,range ") + QString::number(switches.range) +
         QStringLiteral(" ,hasWrongWord ") + wwr_log_text::boolText(covered) +
         QStringLiteral(" ,articleTitle ") + title);
    if (!covered) {
        co_return std::nullopt;
    }
    // The block also spans the co_await, so an exception from the article lookup is caught here
    // just like one from the database.
    try {
        const std::vector<WrongWord> stored =
            WrongWordDao(appContext().database()).getWrongWordByAiPaperId(paper.id);
        clog(kWwrLog + QStringLiteral("list.length ") + QString::number(stored.size()) +
             QStringLiteral(" ,aiPaperId ") + paper.id);
        if (std::optional<WrongWord> reused = wwrReusableSet(stored, switches)) {
            co_return reused;
        }
        clog(kWwrLog + QStringLiteral("需要重新生成"));
        std::vector<DyeWordPin> candidates;
        // Pins of the other two parts are used as they are; only the article is regrouped into
        // terms. Its runs of marks are split only for a paper of type 3.
        if (part == 2) {
            auto terms = wwrArticleTerms(title, pins, paper.type.value_or(0) == 3);
            candidates = co_await std::move(terms);
        } else {
            candidates = wwrValues(pins);
        }
        co_return wwrStoreNewSet(paper, candidates, switches, recordType,
                                 kWwrLog + QStringLiteral("WrongWord 记录生成成功 "));
    } catch (const std::exception& error) {
        clog(kWwrLog + QStringLiteral("error: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<WrongWord>> WwrUtils::getWrongWord3(AiPaper paper,
                                                              DyeWordPinList wordPins,
                                                              DyeWordPinList termPins,
                                                              DyeWordPinList articlePins,
                                                              WrongWordRetestModel switches) {
    // Tested before the database is opened; one filled list is enough to go on, even if the range
    // then leaves that part out.
    if (wordPins.empty() && termPins.empty() && articlePins.empty()) {
        co_return std::nullopt;
    }
    try {
        const std::vector<WrongWord> stored =
            WrongWordDao(appContext().database()).getWrongWordByAiPaperId(paper.id);
        clog(kWwrLog + QStringLiteral("3 list.length ") + QString::number(stored.size()) +
             QStringLiteral(" ,aiPaperId ") + paper.id + QStringLiteral(" ,articleTitle ") +
             paper.articleTitle.value_or(QStringLiteral("null")));
        if (std::optional<WrongWord> reused = wwrReusableSet(stored, switches)) {
            co_return reused;
        }
        clog(kWwrLog + QStringLiteral("需要重新生成"));
        std::vector<DyeWordPin> candidates;
        // The bits are tested one by one and the parts appended in a fixed order. Range 3 gives
        // the first list followed by the second; range 4 gives article terms alone.
        if ((switches.range & 1) != 0) {
            candidates = wwrValues(wordPins);
        }
        if ((switches.range & 2) != 0) {
            const std::vector<DyeWordPin> words = wwrValues(termPins);
            candidates.insert(candidates.end(), words.begin(), words.end());
        }
        if ((switches.range & 4) != 0 && !articlePins.empty()) {
            QString title = paper.articleTitle.value_or(QString());
            // Without a title on the paper, the one spelled by the pins between "《" and "》" is
            // used. If that is empty too, the article adds nothing and the other parts still make
            // the set.
            if (title.isEmpty()) {
                const QString found = getArticleTitleFromDwpList(articlePins);
                clog(kWwrLog + QStringLiteral("articleTitle1 ") + found);
                title = found;
            }
            if (!title.isEmpty()) {
                // Marks are split whatever the paper's type, unlike in getWrongWord1. An article
                // that cannot be divided yields no terms, and the candidates gathered so far are
                // kept.
                auto terms = wwrArticleTerms(title, articlePins, true);
                const std::vector<DyeWordPin> articleTerms = co_await std::move(terms);
                candidates.insert(candidates.end(), articleTerms.begin(), articleTerms.end());
            }
        }
        co_return wwrStoreNewSet(paper, candidates, switches, 1,
                                 kWwrLog + QStringLiteral("WrongWord "));
    } catch (const std::exception& error) {
        clog(kWwrLog + QStringLiteral("error: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

bool WwrUtils::opensRetestResult(const std::optional<WrongWordRetestModel>& switches,
                                 const WrongWord& wrongWord) {
    if (!switches) {
        return false;
    }
    // With noTestTimes 3 and noTestRemainingCount 5, a set with 2 words left after 3 retests opens
    // the result. With 0 or 6 left, or after 2 retests, it does not. Missing counts are read as 0,
    // so a set without a remaining count does not open it either.
    const int64_t remaining = wrongWord.remainingCount.value_or(0);
    return remaining >= 1 && remaining <= switches->noTestRemainingCount &&
           wrongWord.testCount.value_or(0) >= switches->noTestTimes;
}

void WwrUtils::jumpToWrongWord(const std::optional<WrongWordRetestModel>& switches,
                               const WrongWord& wrongWord, const QString& from) {
    clog(QStringLiteral("jumpToWrongWord ") + wwr_log_text::numberText(wrongWord.correctCount) +
         u' ' + wwr_log_text::numberText(wrongWord.testCount));
    // The choice is left to opensRetestResult so that other callers can ask beforehand which page
    // will open and get the same answer.
    if (opensRetestResult(switches, wrongWord)) {
        // Opened directly: no words were corrected by a retest just now.
        ones().to(WrongWordResultPageBuilder::pageOf({{wrongWord, from}, std::nullopt},
                                                     QStringLiteral("WrongWordResultPage")));
        return;
    }
    ones().to(WrongWordCollectPageBuilder::pageOf({{wrongWord, from}},
                                                  QStringLiteral("WrongWordCollectPage")));
}
