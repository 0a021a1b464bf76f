/*
 * Analyses one marked paper of a compare course and publishes what the result screen shows.
 * initData writes the paper, its marks, its course and the letter scores into the state in place,
 * then starts the suggestion lookup, collects the weak words and, if there are marks, starts the
 * retest lookup. The later steps read what the earlier ones wrote, so marks and letters must be in
 * place before scores, and scores before the suggestion. In-place writes through mutableState
 * reach the screen when refreshPage publishes. Steps that wait hold a ticket of generation_ and
 * drop their result once a newer initData or a clear has superseded it.
 */
#include "page/exam/compare_course/compare_course_result_provider.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "database/dye_word_pin_dao.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "new/pages/exam/course/courses_provider_services.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/scoring_context.h"
#include "utils/wrong_word_collect_reload.h"
#include "utils/xml_utils.h"

namespace {

// The wrong-word set of a compare-course paper is stored as record type 3.
constexpr int64_t kCompareCourseWrongWordRecordType = 3;
// The one title whose tag names a single category for three letters; weakWordsOf compares against
// it.
const QString kThreeLetterCourse = QStringLiteral("j-q-x");
// Spelled u, U+0308, e, the same way as the title of course 11. QString compares code units, so
// the composed ü followed by e would not match it.
const QString kCombiningDiaeresisE = QStringLiteral("u\u0308e");

QString compareResultBoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Log form of a list: "n" and "l" give "[n, l]".
QString compareResultListText(const QStringList& items) {
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

QString compareResultScoresText(const std::vector<double>& scores) {
    QStringList items;
    for (const double score : scores) {
        items << dart::doubleToString(score);
    }
    return compareResultListText(items);
}

// The spellings of a sound that name the same weak words: "uen" and "ueng" count with "en"
// and "eng", and the ü-forms take the letters of the finals table.
QString compareResultSoundOf(const QString& value) {
    // weakWordsOf passes both the course letter and the part taken from the syllable through this
    // mapping, so a sound need not be spelled alike on the two sides. A new spelling belongs here
    // rather than in one of the callers.
    if (value == u"uen") {
        return QStringLiteral("en");
    }
    if (value == u"ueng") {
        return QStringLiteral("eng");
    }
    if (value == kCombiningDiaeresisE) {
        return QStringLiteral("ue");
    }
    if (value == u"ün") {
        return QStringLiteral("vn");
    }
    if (value == u"uan") {
        return QStringLiteral("van");
    }
    return value;
}

// The colour digits of a mark, one per syllable; throws for a character that is no digit.
std::vector<int64_t> compareResultDigitsOf(const std::optional<QString>& dye) {
    // "021" gives 0, 2, 1. A mark without colours gives an empty list, which the caller treats as
    // a missing digit for each syllable.
    std::vector<int64_t> digits;
    for (const QChar character : dye.value_or(QString())) {
        const std::optional<int64_t> digit = dart::tryParseInt(QStringView(&character, 1));
        if (!digit) {
            throw std::invalid_argument("the colour digit '" + QString(character).toStdString() +
                                        "' is no number");
        }
        digits.push_back(*digit);
    }
    return digits;
}

// Two marks are the same weak word when word and pinyin agree, whatever their colours. This keeps
// a word that occurs several times in the paper, or has two weak syllables of one sound, from
// being listed twice under a letter.
bool compareResultHolds(const DyeWordPinList& words, const DyeWordPin& pin) {
    return std::any_of(words.begin(), words.end(), [&pin](const auto& held) {
        return held->word == pin.word && held->pinyin == pin.pinyin;
    });
}

}  // namespace

const Provider<CompareCourseResultProvider> compareCourseResultProvider{
    [](ProviderContainer& container) {
        return std::make_unique<CompareCourseResultProvider>(
            container.notifier(compareCourseChapterListProvider), providedCoursesServices());
    }};

// The chapter list is kept by reference and must outlive this object.
CompareCourseResultProvider::CompareCourseResultProvider(
    CompareCourseChapterListProvider& chapterList, const CoursesServices& services)
    : StateNotifier(CompareCourseResultModel{}), chapterList_(chapterList), services_(services) {}

void CompareCourseResultProvider::initData(std::shared_ptr<TestSubject> testSubject,
                                           std::shared_ptr<AiPaper> aiPaper) {
    // Taking a new ticket first makes the waiting steps of the previous paper out of date before
    // any field changes.
    const LoadTicket load = generation_.next();
    // A null paper is replaced by an empty one, because its id and index are read below without a
    // check.
    if (!aiPaper) {
        aiPaper = std::make_shared<AiPaper>();
    }
    CompareCourseResultModel& current = mutableState();
    current.aiPaper = aiPaper;
    current.testSubject = std::move(testSubject);
    try {
        current.dyeWordPins = sharedDyeWordPins(
            DyeWordPinDao(services_.database).getDyeWordPinListByAiPaper(aiPaper->id));
    } catch (const std::exception& error) {
        clog(QStringLiteral("compare course result dyeWordPins error: ") +
             QString::fromUtf8(error.what()));
        return;
    }
    // A paper without an index is looked up as id 0, which the table gives to "n-l".
    current.courseInfo = chapterList_.getCourseByCourseId(aiPaper->testIndex.value_or(0));
    // A paper of no known course has no letters to score.
    current.letters = current.courseInfo.isEmpty()
                          ? QStringList()
                          : compare_course::lettersOf(current.courseInfo.title);
    current.letterScores.clear();
    // Built once, so each letter of the paper is scored with the same inputs.
    const ScoringContext scoring = ScoringContext::current(services_.preferences);
    for (const QString& letter : current.letters) {
        current.letterScores.push_back(PhonemeUtils::getAverageScoreByLettersByCompare(
            letter, current.dyeWordPins, scoring.inputs()));
    }
    // The call runs up to its first wait at once and reads letters and scores there, so it has to
    // come after the loop above.
    services_.tasks.start(getAnalysisSuggestion());
    // Its refreshPage also publishes the fields written in place above.
    getWeakWords();
    if (!current.dyeWordPins.empty()) {
        // Paper and marks are passed by value, so the step keeps its own while it waits, even if
        // the state moves on to another paper.
        services_.tasks.start(_collWrongWordsRetest(load, *aiPaper, current.dyeWordPins));
    }
}

// With a line of 80, the letters "n" and "l" scored 70 and 90 give "ccas_n_0_l_1". A score equal
// to the line counts as reached, and so does a letter that has no score. The ü spellings are
// replaced at the end over the whole name.
QString CompareCourseResultProvider::suggestionName(const QStringList& letters,
                                                    const std::vector<double>& scores,
                                                    double scoreLine) {
    QString name = QStringLiteral("ccas");
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool below = at < scores.size() && scores[at] < scoreLine;
        name += u'_' + letters[i] + (below ? QStringLiteral("_0") : QStringLiteral("_1"));
    }
    return name.replace(kCombiningDiaeresisE, QStringLiteral("ve"))
        .replace(QStringLiteral("ün"), QStringLiteral("vn"));
}

QCoro::Task<void> CompareCourseResultProvider::getAnalysisSuggestion() {
    const LoadTicket load = generation_.ticket();
    const QString lineText =
        globalProvider().read(onlineParamProvider).compare_course_analyse_score_line;
    // The remote line is text; without a number there is nothing to compare with, so the lookup is
    // skipped.
    const std::optional<double> scoreLine = dart::tryParseDouble(lineText);
    if (!scoreLine) {
        clog(QStringLiteral("getAnalysisSuggestion score line is no number: ") + lineText);
        co_return;
    }
    const CompareCourseResultModel& current = state();
    const QString name = suggestionName(current.letters, current.letterScores, *scoreLine);
    clog(QStringLiteral("getAnalysisSuggestion letters: ") +
         compareResultListText(current.letters));
    clog(QStringLiteral("getAnalysisSuggestion letterScores: ") +
         compareResultScoresText(current.letterScores));
    clog(QStringLiteral("getAnalysisSuggestion suggestionName: ") + name);
    auto lookup = XmlUtils::getXmlString(name, suggestionAsset);
    QString text = co_await std::move(lookup);
    // The paper may have changed or been cleared during the wait; its text must not appear under
    // another paper.
    if (!load.current()) {
        co_return;
    }
    mutableState().suggestion = std::move(text);
    refreshPage();
}

CompareCourseWeakWords CompareCourseResultProvider::weakWordsOf(const CompareCourseRecord& course,
                                                                const QStringList& letters,
                                                                const DyeWordPinList& pins) {
    // One category per letter, matched by position: "鼻音/边音" for "n-l" gives the keys "鼻音:n" and
    // "边音:l". For "j-q-x" the split yields one entry and the two added copies make three.
    QStringList tags = course.tag.split(u'/');
    // The three letters of the course share its one category.
    if (course.title == kThreeLetterCourse) {
        tags << course.tag << course.tag;
    }
    CompareCourseWeakWords weakWords;
    try {
        for (qsizetype i = 0; i < letters.size(); ++i) {
            const QString sound = compareResultSoundOf(letters[i]);
            DyeWordPinList words;
            for (const auto& pin : pins) {
                // A mark without pinyin contributes no syllables, though its colours are still
                // parsed on the next step.
                const QStringList syllables =
                    pin->pinyin ? pin->pinyin->split(u',') : QStringList();
                // The marks are all parsed again for each letter, so a character that is no digit
                // is met during the first letter and the result is empty.
                const std::vector<int64_t> digits = compareResultDigitsOf(pin->dye);
                for (qsizetype p = 0; p < syllables.size(); ++p) {
                    // Colours and syllables pair up by position. Too few digits cost just the
                    // uncovered syllables, which are logged; surplus digits are ignored.
                    if (static_cast<std::size_t>(p) >= digits.size()) {
                        clog(QStringLiteral("getWeakWords error ") +
                             QStringLiteral("no colour digit for syllable %1 of ").arg(p) +
                             pin->word.value_or(QString()));
                        continue;
                    }
                    const QString syllable = PhonemeUtils::pinWipeTone(syllables[p]);
                    // Courses of type 0, ids 0 to 7 in the table, compare the consonant; those of
                    // type 1, ids 8 to 19, compare the rhyme.
                    const QString part = course.type == 0
                                             ? PhonemeUtils::getConsonantFromPinyin(syllable)
                                             : PhonemeUtils::getRhymeFromPinyin(syllable);
                    // Digit 0 is the good colour, so with colours "02" the first syllable is
                    // passed over and the second counts if its sound matches.
                    if (compareResultSoundOf(part) == sound &&
                        digits[static_cast<std::size_t>(p)] != 0 &&
                        !compareResultHolds(words, *pin)) {
                        words.push_back(pin);
                    }
                }
            }
            // A tag with fewer categories than letters ends the pass here; the letters finished
            // before it are kept.
            if (i >= tags.size()) {
                throw std::out_of_range("no category for the letter " + letters[i].toStdString());
            }
            weakWords.emplace_back(tags[i] + u':' + letters[i], std::move(words));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getWeakWords: ") + QString::fromUtf8(error.what()));
    }
    return weakWords;
}

void CompareCourseResultProvider::getWeakWords() {
    const CompareCourseResultModel& current = state();
    CompareCourseWeakWords weakWords =
        weakWordsOf(current.courseInfo, current.letters, current.dyeWordPins);
    mutableState().wordPinsMap = std::move(weakWords);
    refreshPage();
}

QCoro::Task<void> CompareCourseResultProvider::_collWrongWordsRetest(LoadTicket load, AiPaper paper,
                                                                     DyeWordPinList pins) {
    const std::optional<WrongWordRetestModel> switches =
        globalProvider().read(onlineParamProvider).wrong_word_retest;
    if (!switches) {
        co_return;
    }
    // Set before the lookup, so it holds the switches even if the lookup fails or is superseded.
    wrongWordRetestModel = switches;
    std::optional<WrongWord> record;
    try {
        auto lookup = services_.wrongWordSet(std::move(paper), std::move(pins), *switches,
                                             kCompareCourseWrongWordRecordType);
        record = co_await std::move(lookup);
    } catch (const std::exception& error) {
        clog(QStringLiteral("_collWrongWordsRetest error ") + QString::fromUtf8(error.what()));
        co_return;
    }
    if (!load.current()) {
        co_return;
    }
    // A set without words is treated like no set, so hasWrongWord and wrongWord agree.
    const bool hasWords = record && !record->getAllWordList().empty();
    CompareCourseResultModel& current = mutableState();
    current.hasWrongWord = hasWords;
    current.wrongWord = hasWords ? record : std::nullopt;
    // The first value tells whether the set is missing: a set with a count of 3 and words logs
    // "false ,3 ,true".
    clog(QStringLiteral("_collWrongWordsRetest result ") + compareResultBoolText(!record) +
         QStringLiteral(" ,") + QString::number(record ? record->allCount.value_or(0) : 0) +
         QStringLiteral(" ,") + compareResultBoolText(hasWords));
    refreshPage();
}

// Has no wait inside, so it is finished when the call returns. If no row is found, the state stays
// as it is and nothing is published.
QCoro::Task<void> CompareCourseResultProvider::refreshWrongWord() {
    std::optional<WrongWord> row = reloadResultWrongWord(state().hasWrongWord, state().wrongWord);
    if (row) {
        mutableState().wrongWord = std::move(row);
        refreshPage();
    }
    co_return;
}

void CompareCourseResultProvider::refreshPage() {
    // Setting the state to itself is what announces the fields changed through mutableState.
    setState(state());
}

void CompareCourseResultProvider::clear() {
    // A suggestion or retest lookup still waiting finds its ticket out of date and returns without
    // writing into the emptied state.
    generation_.supersede();
    CompareCourseResultModel& current = mutableState();
    current.testSubject.reset();
    current.currentTabIndex = 0;
    current.letterScores.clear();
    current.hasWrongWord = false;
    current.wrongWord.reset();
}
