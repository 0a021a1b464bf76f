/*
 * Builds what the result page of one normal-exam paper shows: its word marks, sub-scores, speed
 * band, review, wrong words and teacher's comment. initData puts the paper into the state, takes
 * the marks from the database or else from the paper's result file, adapts them for a passage and
 * publishes them. Only then does it start the scoring and the wrong-word collection, which fill in
 * their parts later and on their own. All these tasks carry the load ticket of their opening and
 * check it after a wait, so a late answer never lands on another paper. Within the scoring, the
 * phoneme scores have to be stored before calSpeed, which builds the review from them.
 */
#include "page/exam/normal_exam/normal_exam_result_provider.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "entity/exam_result_file_marks.h"
#include "entity/score_comment_model.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "lib_webview/web_engine_controller.h"
#include "new/utils/user_util.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "service/online_args/online_param_provider.h"
#include "service/task_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/oss_object_keys.h"
#include "utils/oss_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/score_result/statistics_map_worker.h"
#include "utils/test/test_engine_utils.h"
#include "utils/wrong_word_collect_reload.h"
#include "widget/bottom_sheet/bottom_article_sheet.h"

namespace {

// The wrong-word set of a normal-exam paper is stored as record type 2.
constexpr int64_t kNormalExamWrongWordRecordType = 2;
// Compared with the paper's subIndex, which counts from zero: the passage is index 2, and its
// speed is therefore the one in speed3.
constexpr int64_t kPassagePart = 2;
// A paper of one mock-exam part taken on its own keeps the exam's pause marks.
constexpr int64_t kSingleMockPartType = 3;

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The marks of the reference text or the result that the tone-sandhi readings pair up: those
// with a pinyin, without the erhua character.
DyeWordPinList modulationPairedMarks(const DyeWordPinList& pins) {
    DyeWordPinList paired;
    for (const auto& pin : pins) {
        const QString pinyin = pin->pinyin.value_or(QString());
        // Both conditions are needed: 儿 read as a full syllable keeps its place in the pairing,
        // and only the one whose pinyin is a bare "r" is left out. Both sides pass through this
        // filter, so that their positions stay comparable.
        if (pinyin.isEmpty() || (pin->word == QStringLiteral("儿") && pinyin == u"r")) {
            continue;
        }
        paired.push_back(pin);
    }
    return paired;
}

// Flattens paragraphs and lines into one list in reading order, since the result's marks are a
// flat list too and the two are paired by position.
DyeWordPinList referenceMarksOf(const ArticleParagraphs& paragraphs) {
    DyeWordPinList marks;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            marks.insert(marks.end(), line.wordList.begin(), line.wordList.end());
        }
    }
    return marks;
}

// The paper's speed of the part and the engine's band table for it.
int64_t partSpeedOf(const AiPaper& paper, int64_t part) {
    // The index is one below the number in the field name: part 2 reads speed3. The default covers
    // part 0 and any index outside 1 to 3.
    switch (part) {
        case 3:
            return paper.speed4;
        case 2:
            return paper.speed3;
        case 1:
            return paper.speed2;
        default:
            return paper.speed1;
    }
}

}  // namespace

const Provider<NormalExamResultProvider> normalExamResultProvider{[](ProviderContainer&) {
    return std::make_unique<NormalExamResultProvider>(normalExamProviderServices());
}};

NormalExamResultModel copyWith(const NormalExamResultModel& model,
                               const NormalExamResultModelChanges& changes) {
    // Starts from a full copy, so fields without a change slot, such as speedLevel, are kept. The
    // list is copied but its marks are shared pointers, so both models refer to the same marks.
    NormalExamResultModel next = model;
    if (changes.aiPaper) {
        next.aiPaper = *changes.aiPaper;
    }
    if (changes.completeness) {
        next.completeness = *changes.completeness;
    }
    if (changes.dyeWordPinLoaded) {
        next.dyeWordPinLoaded = *changes.dyeWordPinLoaded;
    }
    // An empty list that is set differs from an unset one: it replaces the marks, which is how
    // initData drops those of the paper before.
    if (changes.dyeWordPins) {
        next.dyeWordPins = *changes.dyeWordPins;
    }
    if (changes.hasWrongWord) {
        next.hasWrongWord = *changes.hasWrongWord;
    }
    if (changes.review) {
        next.review = *changes.review;
    }
    if (changes.topScoreUpdate) {
        next.topScoreUpdate = *changes.topScoreUpdate;
    }
    if (changes.triggerRefresh) {
        next.triggerRefresh = *changes.triggerRefresh;
    }
    if (changes.wrongWord) {
        next.wrongWord = *changes.wrongWord;
    }
    return next;
}

NormalExamResultProvider::NormalExamResultProvider(const NormalExamServices& services)
    : StateNotifier(NormalExamResultModel{}), services_(services) {}

QCoro::Task<void> NormalExamResultProvider::initData(AiPaper aiPaper) {
    clog(QStringLiteral("initData start -----"));
    // Taken before the state changes, so tasks of an earlier opening that are still waiting find
    // their ticket outdated from here on.
    const LoadTicket load = generation_.next();
    setState(copyWith(state(), {.aiPaper = std::make_shared<AiPaper>(aiPaper),
                                .dyeWordPinLoaded = false,
                                .dyeWordPins = DyeWordPinList()}));
    if (UserUtil::user().duxueUserOrg > 0) {
        services_.tasks.start(_getTaskComment(load, aiPaper.id));
    }
    // Reads the paper's id from the state, so it has to come after the setState above.
    _checkMyAudioFileExit();

    QString failure;
    try {
        DyeWordPinList pins = sharedDyeWordPins(
            DyeWordPinDao(services_.database).getDyeWordPinListByAiPaper(aiPaper.id));
        if (pins.empty()) {
            pins = co_await _getDyeWordPinsFromResultUrl(aiPaper);
            if (!load.current()) {
                co_return;
            }
            // The marks are stored before the passage steps below change them. A later opening
            // reads them from the table without a download and runs the same steps on them.
            if (!pins.empty()) {
                DBHelper::insertAll(services_.database, pins);
            }
        }
        // Neither source had marks: the page leaves its loading state with an empty list, and no
        // scoring or wrong-word collection starts.
        if (pins.empty()) {
            setState(copyWith(state(), {.dyeWordPinLoaded = true}));
            co_return;
        }
        // A paper without a subIndex compares unequal here and is treated as no passage.
        const bool passage = aiPaper.subIndex == kPassagePart;
        if (passage && aiPaper.type != kSingleMockPartType) {
            _combineSlash(pins);
        }
        if (passage) {
            _fillArticleModulation(pins);
        }
        // Published ahead of the scoring, so the marked text can be shown while the sub-scores are
        // still being computed; calSpeed later reads these marks back from the state.
        setState(copyWith(state(), {.dyeWordPinLoaded = true, .dyeWordPins = pins}));
        clog(QStringLiteral("normal exam result words length ") + QString::number(pins.size()) +
             QStringLiteral(" ,subIndex ") + QString::number(aiPaper.subIndex.value_or(-1)));

        DyeWordPinList analysed = pins;
        if (passage) {
            // The article sheet plays from its own providers, so the passage's audio and time
            // stamps are handed over from the reading page's model.
            const ArticleReadingModel& reading = globalProvider().read(articleReadingProvider);
            globalProvider().readNotifier(articleSheetUrl).setState(reading.mp3);
            globalProvider().readNotifier(articleUrlTimeStampProvider).setState(reading.timeStamps);
            analysed = _getArticle400Pins(pins);
        }
        services_.tasks.start(scoreMarks(load, std::move(analysed), aiPaper));
        // Gets the full list, while the scoring of a passage gets only the marks that
        // _getArticle400Pins keeps.
        services_.tasks.start(_collWrongWordsRetest(load, aiPaper, pins));
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // A failure of an overtaken load must not end the loading state of the newer one.
    if (!load.current()) {
        co_return;
    }
    clog(QStringLiteral("normal exam result get dyeWordPins error: ") + failure);
    // Only the loading ends; the marks stay as the state has them, which is the empty list set at
    // the start unless they were already published.
    setState(copyWith(state(), {.dyeWordPinLoaded = true}));
}

// Takes its arguments by value because it goes on after initData has returned. The results go out
// in steps: the review with the speed band, then the top-score counter, then the completeness.
QCoro::Task<void> NormalExamResultProvider::scoreMarks(LoadTicket load, DyeWordPinList pins,
                                                       AiPaper paper) {
    SpecialScoreRequest request{
        .aiPaper = paper,
        .dyeList = std::move(pins),
        .needAllSub = true,
        .completeCoefficient = completeCoefficientOf(globalProvider().read(onlineParamProvider))};
    SpecialScoreResult scores;
    try {
        auto pending = computeSpecialScore(services_.compute, std::move(request), UserUtil::user());
        scores = co_await std::move(pending);
    } catch (const std::exception& error) {
        // The sub-scores stay as they were: no review, band or completeness of this paper.
        clog(QStringLiteral("normal exam result sub scores error: ") +
             QString::fromUtf8(error.what()));
        co_return;
    }
    if (!load.current()) {
        co_return;
    }
    syntheticAvgScores.assign(scores.syntheticAvgScores.begin(), scores.syntheticAvgScores.end());
    // Needs at least four averages. The fourth fills two fields: from 90, 80, 70 and 60, score4
    // and score5 both become 60.
    aiPaperPhoneme6V = AiPaperPhoneme6V{.consonantScore = scores.syntheticAvgScores[0],
                                        .rhymeScore = scores.syntheticAvgScores[1],
                                        .toneScore = scores.syntheticAvgScores[2],
                                        .score4 = scores.syntheticAvgScores[3],
                                        .score5 = scores.syntheticAvgScores[3],
                                        .erRhymeScore = scores.erRhymeScore,
                                        .tone0Score = scores.tone0Score};
    calSpeed(state().aiPaper->subIndex);
    updateTopScore();
    setState(copyWith(state(), {.completeness = scores.completeness}));
}

// Relies on the file check made when the paper was opened. Without a local recording it gives the
// public address of the uploaded one, where a missing subIndex counts as part 0; the result is
// empty when no object key can be formed.
QString NormalExamResultProvider::getMyAudioUrl() const {
    if (myAudioExists) {
        return FileUtils::recordingPath(state().aiPaper->id).value_or(QString());
    }
    const AiPaper& paper = *state().aiPaper;
    const std::optional<QString> key =
        OssObjectKeys::courseTestRecording(paper.id, static_cast<int>(paper.subIndex.value_or(0)));
    return key ? OssUtils::publicUrl(*key) : QString();
}

void NormalExamResultProvider::calSpeed(std::optional<int64_t> subIndex) {
    const AiPaper& paper = *state().aiPaper;
    const int64_t part = subIndex.value_or(0);
    // Band 0 stands when the speed level cannot be determined; the review is still built with it.
    int band = 0;
    try {
        band = PhonemeUtils::getSpeedLevel(partSpeedOf(paper, part), part,
                                           *TestEngineUtils::engineModel());
    } catch (const std::exception& error) {
        clog(QStringLiteral("calSpeed error: ") + QString::fromUtf8(error.what()));
    }
    // Written in place, as the changes have no field for it; the setState at the end publishes it
    // together with the review.
    mutableState().speedLevel = band;
    const QString title =
        !paper.contentName.isEmpty() ? paper.contentName : paper.articleTitle.value_or(QString());
    // The mean of the consonant and rhyme scores: 90 and 80 give 85. A missing score counts as 0,
    // so 90 alone gives 45.
    const double syScore =
        (aiPaperPhoneme6V.consonantScore.value_or(0) + aiPaperPhoneme6V.rhymeScore.value_or(0)) / 2;
    const QString review = PhonemeUtils::getNormalExamResultReview(
        state().dyeWordPins, band, paper.contentId.value_or(QString()), title, syScore,
        aiPaperPhoneme6V.toneScore.value_or(0), aiPaperPhoneme6V.erRhymeScore,
        aiPaperPhoneme6V.tone0Score);
    setState(copyWith(state(), {.review = review}));
}

void NormalExamResultProvider::updateTopScore() {
    // Only the change of the number matters: each call gives the listeners a value that differs
    // from the last.
    setState(copyWith(state(), {.topScoreUpdate = state().topScoreUpdate + 1}));
}

QCoro::Task<void> NormalExamResultProvider::refreshWrongWord() {
    std::optional<WrongWord> row = reloadResultWrongWord(state().hasWrongWord, state().wrongWord);
    // Without a row the state keeps the wrong words it has, and nothing is published.
    if (row) {
        setState(copyWith(state(), {.wrongWord = std::move(row)}));
    }
    co_return;
}

void NormalExamResultProvider::refreshPage() {
    // Besides raising the counter, this publishes whatever was changed in place before it;
    // _collWrongWordsRetest depends on that.
    setState(copyWith(state(), {.triggerRefresh = state().triggerRefresh + 1}));
}

void NormalExamResultProvider::reset() {
    // Comes first, so answers still on their way for the closed paper are dropped instead of
    // refilling the emptied model.
    generation_.supersede();
    NormalExamResultModel& current = mutableState();
    // An empty paper, not a null pointer: getMyAudioUrl, calSpeed and others dereference it
    // without a check.
    current.aiPaper = std::make_shared<AiPaper>();
    current.review.clear();
    current.speedLevel = 0;
    current.dyeWordPins = DyeWordPinList();
    // With the empty list this reads as loaded without marks, not as still loading. The edits here
    // are made in place and nobody is notified.
    current.dyeWordPinLoaded = true;
    current.hasWrongWord = false;
    current.wrongWord.reset();
    current.hasTaskComment = false;
    current.taskComment.reset();
}

void NormalExamResultProvider::_combineSlash(DyeWordPinList& pins) {
    PhonemeUtils::combinePauseSlashes(pins);
}

// Copies the changed tone readings of the reference text onto the learner's marks, pairing the two
// lists by position. Without a reference text the marks stay untouched.
void NormalExamResultProvider::_fillArticleModulation(DyeWordPinList& pins) {
    if (pins.empty()) {
        return;
    }
    const ArticleReadingModel& reading = globalProvider().read(articleReadingProvider);
    // The prepared paragraphs take precedence; the original ones serve only when there are none.
    const ArticleParagraphs& lines =
        reading.paragraph->empty() ? *reading.originalParagraphs : *reading.paragraph;
    if (lines.empty()) {
        return;
    }
    const DyeWordPinList reference = modulationPairedMarks(referenceMarksOf(lines));
    const DyeWordPinList result = modulationPairedMarks(pins);
    int filled = 0;
    // Runs to the end of the shorter list. If the reference has 一 with a new pinyin followed by 个
    // without one, and the result has the same two words, only 一 is changed. Where the words at a
    // position differ, the pair is skipped, so a reading is never given to another character.
    for (size_t i = 0; i < std::min(reference.size(), result.size()); ++i) {
        const QString newPinyin = reference[i]->newPinyin.value_or(QString());
        if (newPinyin.isEmpty() || reference[i]->word != result[i]->word) {
            continue;
        }
        // The filtered list shares its marks with the caller's, so writing here changes the marks
        // in pins without handing anything back.
        DyeWordPin& mark = *result[i];
        mark.newPinyin = newPinyin;
        mark.isModulation = true;
        clog(QStringLiteral("短文一不变调 ") + mark.pinyin.value_or(QString()) +
             QStringLiteral(" -> ") + newPinyin);
        ++filled;
    }
    if (filled > 0) {
        clog(QStringLiteral("normal exam result fill article modulation count ") +
             QString::number(filled));
    }
}

DyeWordPinList NormalExamResultProvider::_getArticle400Pins(const DyeWordPinList& pins) {
    return PhonemeUtils::getScoredPassageMarks(pins);
}

QCoro::Task<void> NormalExamResultProvider::_getTaskComment(LoadTicket load, QString paperId) {
    clog(QStringLiteral("_getTaskComment start -----> ") + paperId);
    const std::optional<ScoreCommentModel> answer =
        co_await TaskService::scoreComment(QStringLiteral("bcScoreId"), paperId);
    // A comment belongs to its own paper: a later opening keeps its own.
    if (!load.current() || !answer) {
        co_return;
    }
    NormalExamResultModel& current = mutableState();
    // An answer without a comment clears the old one quietly; only a comment that is there gets
    // published at once.
    current.hasTaskComment = answer->data.has_value();
    current.taskComment = answer->data;
    if (answer->data) {
        setState(state());
    }
    clog(QStringLiteral("_getTaskComment success  ") +
         (answer->data ? answer->data->toString() : QStringLiteral("null")));
}

void NormalExamResultProvider::_checkMyAudioFileExit() {
    // An id that would leave the recordings folder names no recording of this learner.
    const QString path = FileUtils::recordingPath(state().aiPaper->id).value_or(QString());
    // Must be a plain file: a folder of that name, or an id without a usable path, counts as no
    // recording.
    const bool exists = !path.isEmpty() && QFileInfo(path).isFile();
    clog(QStringLiteral("_checkMyAudioFileExit ") + boolText(exists) + u' ' + path + u' ');
    myAudioExists = exists;
}

// Gives an empty list when there is no address, no web address or no text. Exceptions are not
// caught here; they reach initData, which logs them and ends the loading.
QCoro::Task<DyeWordPinList> NormalExamResultProvider::_getDyeWordPinsFromResultUrl(AiPaper paper) {
    const QString address = paper.wordResult.value_or(QString());
    if (address.isEmpty()) {
        co_return DyeWordPinList();
    }
    // The address comes with the paper: only a web address is fetched.
    if (!isHttpWebAddress(address)) {
        clog(QStringLiteral("normal exam result file is no web address, skipped"));
        co_return DyeWordPinList();
    }
    const QString text = co_await AiPaperUtils::getRawStringByUrl(address);
    if (text.isEmpty()) {
        co_return DyeWordPinList();
    }
    co_return sharedDyeWordPins(examResultFileMarks(
        BoundedJson::parse<nlohmann::ordered_json>(text.toStdString()), paper.id));
}

QCoro::Task<void> NormalExamResultProvider::_collWrongWordsRetest(LoadTicket load, AiPaper paper,
                                                                  DyeWordPinList pins) {
    // A copy, so the settings stay the same for this run even if the online parameters change
    // during the wait.
    const std::optional<WrongWordRetestModel> switches =
        globalProvider().read(onlineParamProvider).wrong_word_retest;
    if (!switches) {
        co_return;
    }
    wrongWordRetestModel = switches;
    auto pending =
        services_.training.wrongWordSet(paper, pins, *switches, kNormalExamWrongWordRecordType);
    std::optional<WrongWord> record = co_await std::move(pending);
    if (!load.current()) {
        co_return;
    }
    // A record whose word list is empty is treated like no record, so hasWrongWord is true only
    // together with a record that has words.
    const bool hasWords = record && !record->getAllWordList().empty();
    NormalExamResultModel& current = mutableState();
    current.hasWrongWord = hasWords;
    current.wrongWord = hasWords ? record : std::nullopt;
    // The first logged value tells whether the record is missing: true means there was none.
    clog(QStringLiteral("_collWrongWordsRetest result ") + boolText(!record.has_value()) +
         QStringLiteral(" ,") + QString::number(record ? record->allCount.value_or(0) : 0) +
         QStringLiteral(" ,") + boolText(hasWords));
    refreshPage();
}
