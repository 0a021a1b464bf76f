/*
 * Turns the stored marks of one exam into the state the result page shows. `initData` resets the
 * working lists, then `loadCurrent` reads the marks, splits them by exam part, scores them on a
 * worker and derives the summaries, letters, speeds and volumes from those scores. When a previous
 * paper is given, `loadPrevious` adds its chart points, and `updateState` then publishes the model
 * with `dataLoaded` set. Steps on the way write through `mutableState()`, and after a suspension
 * the load's guard is asked before results are kept, because a newer load or `clear()` may have
 * taken over the shared lists. The order of the steps matters: the text summaries need the phoneme
 * lists, `_phoneme6V` and `_letters` to be filled first.
 */
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/wrong_word_dao.h"
#include "entity/exam_result_file_marks.h"
#include "entity/online_param_model.h"
#include "entity/score_comment_model.h"
#include "entity/scoring_param_snapshot.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "http/http_manager.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/online_args/online_param_provider.h"
#include "service/task_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/core_algorithm_util.h"
#include "utils/fix_number.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/score_result/statistics_map_worker.h"

const Provider<MachineResultProvider> machineResultProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<MachineResultModel>();
    return std::make_unique<MachineResultProvider>(locator.get<MachineResultModel>(),
                                                   installedMockExamServices());
}};

namespace {

using ResultJson = nlohmann::ordered_json;

// The chart's first four points take the synthetic averages of these positions.
constexpr int kResultChartAverages[] = {0, 1, 2, 4};

// Read from the online parameters at the time of the call. The completeness and the scoring
// request both come here, so they follow the same source.
JsonValue resultCompleteCoefficient() {
    return completeCoefficientOf(globalProvider().read(onlineParamProvider));
}

// The coefficient as a number: a number or a numeric text, 3 otherwise.
double resultCoefficientValue(const JsonValue& coefficient) {
    const ResultJson& given = coefficient.json();
    if (given.is_number()) {
        return given.get<double>();
    }
    // A text such as "2.5" gives 2.5; a text that is no number, such as "abc", gives 3.
    if (given.is_string()) {
        return dart::tryParseDouble(QString::fromStdString(given.get<std::string>())).value_or(3.0);
    }
    // A JSON null, boolean, array or object ends here.
    return 3.0;
}

// The chart's five points: four synthetic averages to one decimal, then the completeness.
std::vector<QPointF> resultChartPoints(const std::vector<double>& averages, double completeness) {
    std::vector<QPointF> points;
    // Position 3 is skipped. Averages {90, 85, 80, 70, 88, 75} with a completeness of 97.5 give
    // the points (0, 90), (1, 85), (2, 80), (3, 88) and (4, 97.5).
    for (int x = 0; x < 4; ++x) {
        const auto position = static_cast<size_t>(kResultChartAverages[x]);
        // A list too short for the position charts 0 instead of being read past its end.
        const double value = position < averages.size() ? averages[position] : 0.0;
        points.emplace_back(x, FixNumber::fixNumber(value, 1));
    }
    points.emplace_back(4, completeness);
    return points;
}

// Copies of the marks, so that a worker shares none with the caller.
DyeWordPinList resultCopiedPins(const DyeWordPinList& pins) {
    DyeWordPinList copies;
    copies.reserve(pins.size());
    // Null entries stay null, so the copy has the same length and the same positions as the
    // original.
    for (const auto& pin : pins) {
        copies.push_back(pin ? std::make_shared<DyeWordPin>(pin->copyWith()) : nullptr);
    }
    return copies;
}

// Each pin into the list of its part (`sub` 0 to 3); pins of any other part go nowhere.
void resultSortByPart(const DyeWordPinList& pins, const std::array<DyeWordPinList*, 4>& parts) {
    // The lists receive shared pointers, not copies: a pin changed through one list is changed in
    // the others that hold it. Entries must not be null here.
    for (const auto& pin : pins) {
        // A pin without a part becomes -1 and so fails the range check below, which also keeps the
        // array index within 0 to 3.
        const int64_t sub = pin->sub.value_or(-1);
        if (sub >= 0 && sub < 4) {
            parts[static_cast<size_t>(sub)]->push_back(pin);
        }
    }
}

// Ascending by key, and equal keys keep their earlier order: scores 80, 60, 80 become 60, then the
// two 80s in the order they came. Without the stable sort, letters of equal score could change
// places.
template <class T, class Key>
void resultStableSortBy(std::vector<T>& list, Key key) {
    std::stable_sort(list.begin(), list.end(),
                     [&key](const T& a, const T& b) { return key(a) < key(b); });
}

// The reference leads into what `sets.engine` points to, which must not be null. Callers keep
// their `Sets` in a local for as long as they use the reference.
const KtOnlineParamModel& resultEngine(const ScoringParamSnapshot::Sets& sets) {
    return *sets.engine;
}

}  // namespace

// `_syntheticAvgScores` is taken from the state after the base class has stored it, so the member
// and the model share one vector from the start. Emptying or filling it through the member shows
// in the model at once.
MachineResultProvider::MachineResultProvider(MachineResultModel initial,
                                             const MockExamServices& services)
    : StateNotifier<MachineResultModel>(std::move(initial)),
      _syntheticAvgScores(state().syntheticAvgScores),
      services_(services) {}

// ---- loading ----

QCoro::Task<void> MachineResultProvider::initData(AiPaper aiPaper, bool mounted,
                                                  std::optional<AiPaper> previousPaper) {
    // Starting a load makes the guards of earlier loads stale, so that two overlapping loads
    // cannot both write their results.
    const LoadGuard guard = loadCount_.next();
    MachineResultModel loading = state();
    // `loadCurrent` takes the paper from the state, so it has to be stored before that call.
    loading.aiPaper = std::make_shared<AiPaper>(std::move(aiPaper));
    loading.dataLoaded = false;
    loading.loadError = false;
    setState(std::move(loading));

    _allPins.clear();
    // New lists rather than emptied ones: the model of the last load shares the old lists, and
    // clearing them here would empty them for whoever still holds that model. The model gets the
    // new lists later, in `loadCurrent`.
    _wordPins = std::make_shared<DyeWordPinList>();
    _termPins = std::make_shared<DyeWordPinList>();
    _articlePins = std::make_shared<DyeWordPinList>();
    _topicPins = std::make_shared<DyeWordPinList>();
    _wordTermPins.clear();
    _previousWordPins.clear();
    _previousTermPins.clear();
    _previousArticlePins.clear();
    _previousTopicPins.clear();
    mutableState().currentTestSpots.clear();
    mutableState().previousTestSpots.clear();
    // Emptied in place, unlike the pin lists, so the model's averages go with it.
    _syntheticAvgScores->clear();
    _previousSyntheticAvgScores.clear();
    _completeness = 0;
    _previousCompleteness = 0;

    // Carries the error text out of the handler, so that logging and publishing happen after it
    // and only for a load that is still current.
    QString failure;
    try {
        // An exception from loading the previous exam also ends in the handler below and fails the
        // whole load. The completeness and the download of marks catch their own errors and let
        // the load go on.
        co_await loadCurrent(guard, std::move(previousPaper));
        if (guard.current()) {
            updateState(mounted);
        }
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // The failure of a superseded load is dropped; otherwise it would put an error over the exam
    // that replaced it.
    if (!guard.current()) {
        co_return;
    }
    clog(QStringLiteral("initData 异步处理出错: ") + failure);
    if (mounted) {
        // `dataLoaded` is still false from the start of the load, so the published state is an
        // error without data.
        MachineResultModel failed = state();
        failed.loadError = true;
        setState(std::move(failed));
    }
}

QCoro::Task<void> MachineResultProvider::loadCurrent(LoadGuard guard,
                                                     std::optional<AiPaper> previousPaper) {
    // A copy, not a reference: the state's paper can be replaced while this coroutine is
    // suspended.
    const AiPaper paper = *state().aiPaper;
    DyeWordPinList pins =
        sharedDyeWordPins(DyeWordPinDao(services_.database).getDyeWordPinListByAiPaper(paper.id));
    // The download is tried only when the database has no marks for the exam and the paper names a
    // result file. Downloaded marks are stored first and then read back with the same query, so
    // both ways yield marks as the database returns them. If the download fails, the list stays
    // empty and the load continues.
    if (pins.empty() && !paper.wordResult.value_or(QString()).isEmpty()) {
        clog(QStringLiteral("initData: DyeWordPin empty, trying to download from wordResult URL"));
        co_await machine_result::_downloadAndSaveDyeWordPins(paper, services_.database);
        if (!guard.current()) {
            co_return;
        }
        pins = sharedDyeWordPins(
            DyeWordPinDao(services_.database).getDyeWordPinListByAiPaper(paper.id));
        clog(QStringLiteral("initData: after retry download, DyeWordPin count=") +
             QString::number(pins.size()));
    }
    clog(QStringLiteral("查询DyeWordPin表数据 字词个数 ") + QString::number(pins.size()) +
         QStringLiteral(" ,articleTitle=") + paper.articleTitle.value_or(QString()) +
         QStringLiteral(" ,ep=") + paper.ep.value_or(QString()));
    _allPins = std::move(pins);
    resultSortByPart(_allPins,
                     {_wordPins.get(), _termPins.get(), _articlePins.get(), _topicPins.get()});
    // Words and terms together, in stored order, as input for `calWeakAndWrongWord`.
    for (const auto& pin : _allPins) {
        const int64_t sub = pin->sub.value_or(-1);
        if (sub == 0 || sub == 1) {
            _wordTermPins.push_back(pin);
        }
    }
    MachineResultModel& current = mutableState();
    current.wordPins = _wordPins;
    current.termPins = _termPins;
    // Changes the passage list in place, so it has to come before `scoringListOf` and the
    // completeness, which read the combined list. `_allPins` is a separate list and keeps its own
    // sequence of pins.
    _combineSlash(*_articlePins);
    current.articlePins = _articlePins;
    current.topicPins = _topicPins;
    const DyeWordPinList scoringList =
        scoringListOf(*_wordPins, *_termPins, *_articlePins, *_topicPins);

    calWeakAndWrongWord();
    // Fills `_completeness`, which the fifth chart point needs further down.
    _calculateCompleteness(*_wordPins, *_termPins, *_articlePins, false);

    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    clog(QStringLiteral("initData wrongWordRetestModel is null ") +
         QString::fromLatin1(remote.wrong_word_retest ? "false" : "true"));
    if (remote.wrong_word_retest && remote.wrong_word_retest->switchBool()) {
        // Copied because `remote` refers to the provider's value, which may change during the wait
        // that follows.
        const WrongWordRetestModel switches = *remote.wrong_word_retest;
        co_await _collWrongWordsRetest(guard, paper, switches);
        if (!guard.current()) {
            co_return;
        }
    }

    // From 1 up the user belongs to an organisation and the comment on the task is fetched; below
    // that the next exam is chosen instead.
    const int64_t organisation = UserUtil::user().duxueUserOrg;
    if (organisation < 1) {
        _initTestAgain(paper);
    } else {
        // Started but not awaited: the load does not wait for the comment, and its answer may
        // arrive before or after the result is published.
        services_.tasks.start(_getTaskComment(paper.id));
    }

    // The averages, phoneme lists and special scores all come from this one run, so they describe
    // the same list of marks.
    const SpecialScoreResult scores = co_await scoreExam(scoringList, paper);
    if (!guard.current()) {
        co_return;
    }
    // Filled in place, which keeps the vector shared with the model. Positions 0 to 3 are read
    // unchecked below, so the scoring has to deliver at least four averages.
    _syntheticAvgScores->assign(scores.syntheticAvgScores.begin(), scores.syntheticAvgScores.end());
    QStringList averages;
    for (double value : *_syntheticAvgScores) {
        averages.push_back(dart::doubleToString(value));
    }
    clog(QStringLiteral("syntheticAvgScores [") + averages.join(QStringLiteral(", ")) + u']');
    // These three lists and `_phoneme6V` are the input of `calProblemSummaries`; the analyses
    // after it sort copies of the lists.
    aiPaperPhonemeSubBySM = scores.aiPaperPhonemeSubBySM;
    aiPaperPhonemeSubByYM = scores.aiPaperPhonemeSubByYM;
    aiPaperPhonemeSubByTone = scores.aiPaperPhonemeSubByTone;
    const std::vector<double>& six = *_syntheticAvgScores;
    _phoneme6V = AiPaperPhoneme6V{.consonantScore = six[0],
                                  .rhymeScore = six[1],
                                  .toneScore = six[2],
                                  .score4 = six[3],
                                  .score5 = six[3],
                                  .erRhymeScore = scores.erRhymeScore,
                                  .tone0Score = scores.tone0Score};
    mutableState().currentTestSpots = resultChartPoints(six, _completeness);

    // The request carries its own marks and its own copy of the user, so the worker need not reach
    // back into this provider while the page goes on.
    machine_result::LetterListRequest letterRequest{resultCopiedPins(scoringList),
                                                    UserUtil::user()};
    auto letters =
        services_.compute.compute(&machine_result::_calculateLetterList, std::move(letterRequest));
    std::vector<Letters> letterList = co_await std::move(letters);
    if (!guard.current()) {
        co_return;
    }
    _letters = std::move(letterList);

    // The order counts here: the scores and `_letters` must be in place, and `calSpeed` has to
    // precede `calVolume`, which also evaluates the speed levels that `calSpeed` stores.
    calProblemSummaries();
    calBasicPronounceLetter();
    calPronounceAnalyze();
    calSpeed();
    calVolume();

    // Awaited before `initData` publishes, so both charts appear in the same state change.
    if (previousPaper) {
        co_await loadPrevious(guard, std::move(*previousPaper));
    }
}

QCoro::Task<void> MachineResultProvider::loadPrevious(LoadGuard guard, AiPaper previousPaper) {
    const DyeWordPinList pins = sharedDyeWordPins(
        DyeWordPinDao(services_.database).getDyeWordPinListByAiPaper(previousPaper.id));
    // Marks that were never stored would chart the previous exam at 0 everywhere.
    if (pins.empty()) {
        clog(QStringLiteral("initData: previous exam has no DyeWordPin, no chart points for ") +
             previousPaper.id);
        co_return;
    }
    // The previous exam has its own four lists, so its marks never mix with those the page shows.
    resultSortByPart(
        pins, {&_previousWordPins, &_previousTermPins, &_previousArticlePins, &_previousTopicPins});
    // The previous exam's pause marks stay as stored: its scoring list is cut at no pair.
    const DyeWordPinList scoringList = scoringListOf(_previousWordPins, _previousTermPins,
                                                     _previousArticlePins, _previousTopicPins);
    // With `true` the result goes into `_previousCompleteness` and the missed words are not logged
    // one by one.
    _calculateCompleteness(_previousWordPins, _previousTermPins, _previousArticlePins, true);
    const SpecialScoreResult scores = co_await scoreExam(scoringList, previousPaper);
    // The averages and points are members shared by successive loads, so a stale result must not
    // reach them.
    if (!guard.current()) {
        co_return;
    }
    _previousSyntheticAvgScores.assign(scores.syntheticAvgScores.begin(),
                                       scores.syntheticAvgScores.end());
    mutableState().previousTestSpots =
        resultChartPoints(_previousSyntheticAvgScores, _previousCompleteness);
}

// List and paper are taken by value, so the coroutine owns them across its suspension even when
// the caller's lists are cleared meanwhile.
QCoro::Task<SpecialScoreResult> MachineResultProvider::scoreExam(DyeWordPinList scoringList,
                                                                 AiPaper paper) {
    SpecialScoreRequest request{.aiPaper = std::move(paper),
                                .dyeList = std::move(scoringList),
                                .needAllSub = false,
                                .completeCoefficient = resultCompleteCoefficient()};
    UserInfo user = UserUtil::user();
    auto pending = computeSpecialScore(services_.compute, std::move(request), std::move(user));
    co_return co_await std::move(pending);
}

// Joins the parts in the order words, terms, passage, topic. Only the passage is reduced to its
// scored marks, while the completeness counts the passage it is given without that reduction. The
// result is a new list of the same shared pins.
DyeWordPinList MachineResultProvider::scoringListOf(const DyeWordPinList& words,
                                                    const DyeWordPinList& terms,
                                                    const DyeWordPinList& article,
                                                    const DyeWordPinList& topic) {
    DyeWordPinList list = words;
    list.insert(list.end(), terms.begin(), terms.end());
    const DyeWordPinList scoredArticle = _getArticle400Pins(article);
    list.insert(list.end(), scoredArticle.begin(), scoredArticle.end());
    list.insert(list.end(), topic.begin(), topic.end());
    return list;
}

void MachineResultProvider::_combineSlash(DyeWordPinList& pins) {
    for (const auto& pin : pins) {
        clog(QStringLiteral("_combineSlash ") + pin->word.value_or(QString()));
    }
    PhonemeUtils::combinePauseSlashes(pins);
}

DyeWordPinList MachineResultProvider::_getArticle400Pins(const DyeWordPinList& pins) {
    return PhonemeUtils::getScoredPassageMarks(pins);
}

// For an unmounted page nothing is published and `dataLoaded` stays false, though the values
// already written through `mutableState()` remain.
void MachineResultProvider::updateState(bool mounted) {
    if (!mounted) {
        return;
    }
    try {
        // The lines are built on a copy: if a conversion throws, `setState` is not reached and the
        // current state keeps `dataLoaded` false. The exception ends here and does not set
        // `loadError`.
        MachineResultModel loaded = state();
        loaded.dataLoaded = true;
        loaded.articleLines = AiPaperUtils::dyeWordPinConvertToLineContent(*loaded.articlePins);
        loaded.topicLines = AiPaperUtils::dyeWordPinConvertToLineContent(*loaded.topicPins);
        loaded.syntheticAvgScores = _syntheticAvgScores;
        setState(std::move(loaded));
    } catch (const std::exception& error) {
        clog(QStringLiteral("initData stateCopy  error: ") + QString::fromUtf8(error.what()));
    }
}

void MachineResultProvider::changeTabIndex(int index) {
    MachineResultModel changed = state();
    changed.currentTabIndex = index;
    setState(std::move(changed));
}

void MachineResultProvider::clear() {
    // A load still running belongs to the page that closed; it must not fill the next one.
    loadCount_.supersede();
    // The reset works on the current state directly and does not call `setState`.
    MachineResultModel& current = mutableState();
    current.currentTabIndex = 0;
    _wordPins->clear();
    _termPins->clear();
    _articlePins->clear();
    _wordTermPins.clear();
    _allPins.clear();
    // The model's lists can be other objects than the provider's, namely when a load stopped after
    // creating new lists and before handing them over, so both are emptied.
    current.wordPins->clear();
    current.termPins->clear();
    current.articlePins->clear();
    current.articleLines.clear();
    current.topicPins->clear();
    current.topicLines.clear();
    current.currentTestSpots.clear();
    current.previousTestSpots.clear();
    _syntheticAvgScores->clear();
    aiPaperPhonemeSubBySM.clear();
    aiPaperPhonemeSubByYM.clear();
    aiPaperPhonemeSubByTone.clear();
    _phoneme6V = AiPaperPhoneme6V{};
    _letters.clear();
    current.problemSummaries.clear();
    current.weaknessWords.clear();
    current.wrongWords.clear();
    current.smLetters.clear();
    current.ymLetters.clear();
    current.smPronounceAnalysis.clear();
    current.ymPronounceAnalysis.clear();
    current.tonePronounceAnalysis.clear();
    current.consonantProblemSummary.clear();
    current.showWeakConsonantHint = false;
    current.dataLoaded = false;
    current.hasWrongWord = false;
    current.hasTaskComment = false;
    current.wrongWord.reset();
    current.taskComment.reset();
    // An empty paper instead of a null pointer, since other methods dereference `aiPaper`
    // unchecked. Its id also no longer matches that of the closed exam, so a late task comment for
    // that exam is dropped.
    current.aiPaper = std::make_shared<AiPaper>();
}

// ---- analyses ----

void MachineResultProvider::calWeakAndWrongWord() {
    // Works on the words and terms only; passage and topic take no part. Without a result both
    // lists are set to empty, so nothing of an earlier exam remains.
    const std::optional<WeaknessAndWrongWords> words =
        PhonemeUtils::getWeaknessAndWrongWords(_wordTermPins);
    MachineResultModel& current = mutableState();
    current.weaknessWords = words ? words->weaknessWords : DyeWordPinList{};
    current.wrongWords = words ? words->errorWords : DyeWordPinList{};
}

void MachineResultProvider::_calculateCompleteness(const DyeWordPinList& words,
                                                   const DyeWordPinList& terms,
                                                   const DyeWordPinList& article, bool previous) {
    // Counts what should have been read against what was missed. Words and passage count one per
    // pin, terms one per character, and the topic is not passed in at all.
    double completeness = 0;
    try {
        DyeWordPinList joined = words;
        joined.insert(joined.end(), terms.begin(), terms.end());
        joined.insert(joined.end(), article.begin(), article.end());
        clog(QStringLiteral("完整度计算: 合并列表长度=") + QString::number(joined.size()));
        int64_t total = 0;
        int64_t missed = 0;
        for (const auto& pin : joined) {
            const int64_t sub = pin->sub.value_or(-1);
            const QString word = pin->word.value_or(QString());
            if (sub == 1) {
                // A term is one pin for several characters, and each '4' in its `dye` marks one of
                // them as missed. A two-character term with a single '4' adds 2 to the total and 1
                // to the missed.
                total += word.size();
                const QString dye = pin->dye.value_or(QString());
                missed += dye.count(u'4');
                if (!previous) {
                    clog(QStringLiteral("漏读 ") + word + u' ' + dye);
                }
                continue;
            }
            // Pins without a part, or of a part other than words, terms and passage, count neither
            // as read nor as missed.
            if (sub != 0 && sub != 2) {
                continue;
            }
            // Punctuation is not read aloud; counted, it would enlarge the total and, without a
            // score, the missed ones too.
            if (sub == 2 && PhonemeUtils::isPunctuationMark(pin->word)) {
                continue;
            }
            ++total;
            // A missing score counts as 0 and therefore as missed.
            if (pin->score.value_or(0) == 0) {
                ++missed;
                if (!previous) {
                    clog(QStringLiteral("漏读 ") + word + u' ' +
                         (pin->score ? dart::doubleToString(*pin->score) : QStringLiteral("null")));
                }
            }
        }
        // Without anything to read the completeness stays 0, and the division by zero is avoided.
        if (total > 0) {
            const double k = resultCoefficientValue(resultCompleteCoefficient());
            // The coefficient multiplies the missed share. With 10 of 400 missed and k = 3 this is
            // (1 - 0.025 * 3) * 100 = 92.5. With 200 of 400 missed it would be -50, which the
            // clamp below raises to 0.
            const double share = (1 - double(missed) / double(total) * k) * 100;
            completeness = FixNumber::fixNumber(std::clamp(share, 0.0, 100.0), 1);
        }
        clog(QStringLiteral("完整度计算: 总字数=") + QString::number(total) +
             QStringLiteral(", 漏读数=") + QString::number(missed) + QStringLiteral(", 完整度=") +
             dart::doubleToString(completeness));
    } catch (const std::exception& error) {
        clog(QStringLiteral("完整度计算失败: ") + QString::fromUtf8(error.what()));
        // An error costs only this one figure; the load itself continues with a completeness of 0.
        completeness = 0;
    }
    (previous ? _previousCompleteness : _completeness) = completeness;
}

void MachineResultProvider::calProblemSummaries() {
    // Held in a local until the method ends, because `resultEngine` returns a reference into it.
    const ScoringParamSnapshot::Sets sets = scoringParamSnapshot().current();
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    // Null when the online parameters lack this entry. The pointer leads into the provider's value
    // and is used only within this method, which never suspends.
    const SingleTrainParamsEntity* single =
        remote.single_train_params ? &*remote.single_train_params : nullptr;
    const MachineExamTextParams params{.engine = resultEngine(sets),
                                       .articleReadTime = sets.core->articleReadTime,
                                       .paperPauseEvaluation = remote.paper_pause_evaluation_param,
                                       .singleTrainParams = single};
    const MachineExamStatistics statistics{aiPaperPhonemeSubBySM, aiPaperPhonemeSubByYM,
                                           aiPaperPhonemeSubByTone, _phoneme6V, _letters};
    MachineResultModel& current = mutableState();
    // Made separately from the other summaries because its wording also decides whether the hint
    // is shown.
    const QString consonant = PhonemeUtils::getConsonantEvaluate(aiPaperPhonemeSubBySM, _phoneme6V,
                                                                 _letters, params.engine, single);
    current.consonantProblemSummary = consonant;
    current.showWeakConsonantHint = _shouldShowWeakConsonantHint(consonant);
    // Gets `_allPins`, the marks of all parts as they were loaded, not the reduced scoring list.
    current.problemSummaries =
        PhonemeUtils::getProblemSummaries(*current.aiPaper, _allPins, statistics, params);
}

bool MachineResultProvider::_shouldShowWeakConsonantHint(const QString& consonantText) const {
    // Once dismissed, the hint stays away for later exams too, since the choice is kept in the
    // preferences.
    if (consonantText.isEmpty() ||
        services_.preferences.getBool(PreferenceKeys::machineResultWeakConsonantHintDismissed,
                                      false)) {
        return false;
    }
    // Takes the letters between the parentheses after the fixed phrase. "本次测试相对薄弱的有(z,c)" captures
    // "z,c" and shows the hint; empty parentheses, blanks alone or another wording do not. The
    // pattern depends on the text of `getConsonantEvaluate`, so a change of that phrase has to be
    // made here as well.
    static const QRegularExpression weakLetters(
        QStringLiteral("本次测试相对薄弱的有\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = weakLetters.match(consonantText);
    return match.hasMatch() && !match.captured(1).trimmed().isEmpty();
}

void MachineResultProvider::calBasicPronounceLetter() {
    MachineResultModel& current = mutableState();
    current.smLetters.clear();
    current.ymLetters.clear();
    for (const Letters& entry : _letters) {
        // Letters without a positive score are left out; sorted in ascending order they would
        // otherwise stand first as the weakest.
        if (entry.score <= 0) {
            continue;
        }
        // The initials are asked first, so a letter found in both tables is listed as an initial
        // only, and one found in neither is dropped.
        if (PhonemeUtils::shengMu().contains(entry.letter)) {
            current.smLetters.push_back(entry);
        } else if (PhonemeUtils::yunMu().contains(entry.letter)) {
            current.ymLetters.push_back(entry);
        }
    }
    const auto byScore = [](const Letters& entry) { return entry.score; };
    // Weakest first. `getExtraLetters` picks by position and relies on this order.
    resultStableSortBy(current.smLetters, byScore);
    resultStableSortBy(current.ymLetters, byScore);
}

void MachineResultProvider::calPronounceAnalyze() {
    MachineResultModel& current = mutableState();
    // The model gets copies, and the sorting below touches only those; the provider's lists keep
    // the order the scoring gave them.
    current.smPronounceAnalysis = aiPaperPhonemeSubBySM;
    current.ymPronounceAnalysis = aiPaperPhonemeSubByYM;
    current.tonePronounceAnalysis = aiPaperPhonemeSubByTone;
    const auto byAverage = [](const AiPaperPhonemeSubClass& entry) { return entry.averageScore; };
    resultStableSortBy(current.smPronounceAnalysis, byAverage);
    resultStableSortBy(current.ymPronounceAnalysis, byAverage);
    resultStableSortBy(current.tonePronounceAnalysis, byAverage);
}

void MachineResultProvider::calSpeed() {
    const ScoringParamSnapshot::Sets sets = scoringParamSnapshot().current();
    MachineResultModel& current = mutableState();
    const AiPaper& paper = *current.aiPaper;
    const KtOnlineParamModel& engine = resultEngine(sets);
    // The second argument is the part, 0 to 3, and has to match the number of the speed field. The
    // fourth level is computed here in any case; `calVolume` decides whether it counts.
    current.speed1 = PhonemeUtils::getSpeedLevel(paper.speed1, 0, engine);
    current.speed2 = PhonemeUtils::getSpeedLevel(paper.speed2, 1, engine);
    current.speed3 = PhonemeUtils::getSpeedLevel(paper.speed3, 2, engine);
    current.speed4 = PhonemeUtils::getSpeedLevel(paper.speed4, 3, engine);
}

void MachineResultProvider::calVolume() {
    const ScoringParamSnapshot::Sets sets = scoringParamSnapshot().current();
    MachineResultModel& current = mutableState();
    const AiPaper& paper = *current.aiPaper;
    const KtOnlineParamModel& engine = resultEngine(sets);
    // A missing volume is judged as 0.
    current.volume1 = PhonemeUtils::getVolumeLevelByIndex(paper.volume1.value_or(0), 0, engine);
    current.volume2 = PhonemeUtils::getVolumeLevelByIndex(paper.volume2.value_or(0), 1, engine);
    current.volume3 = PhonemeUtils::getVolumeLevelByIndex(paper.volume3.value_or(0), 2, engine);
    current.volume4 = PhonemeUtils::getVolumeLevelByIndex(paper.volume4.value_or(0), 3, engine);
    // The overall judgement of the speed is made here as well, from the levels `calSpeed` has
    // stored before.
    std::vector<int> speeds{current.speed1, current.speed2, current.speed3};
    std::vector<int> volumes{current.volume1, current.volume2, current.volume3};
    // With `topicChoose` at 0 the fourth part is left out of both judgements, so its levels cannot
    // distort them.
    if (paper.topicChoose != 0) {
        speeds.push_back(current.speed4);
        volumes.push_back(current.volume4);
    }
    current.speedEvaluate = PhonemeUtils::evaluateSpeed(speeds);
    current.volumeEvaluate = PhonemeUtils::evaluateVolume(volumes);
}

QStringList MachineResultProvider::getExtraLetters(double score) const {
    // Positions in the ascending list of initials, so 3 and 4 are the fourth and fifth weakest. A
    // score of 95 gives none, 85 gives positions 3 and 4, and 75 gives 3 to 6. Exactly 90 and
    // exactly 80 both give two.
    size_t first = 3;
    size_t last = 4;
    if (score > 90) {
        return {};
    }
    if (score < 80) {
        last = 6;
    }
    QStringList names;
    const std::vector<Letters>& letters = state().smLetters;
    // A short list simply ends earlier: with five initials a score of 75 gives positions 3 and 4
    // only.
    for (size_t i = first; i <= last && i < letters.size(); ++i) {
        names.push_back(letters[i].letter);
    }
    return names;
}

void MachineResultProvider::dismissWeakConsonantHint() {
    // Stored before the state is looked at, so the choice is kept even when no hint is showing;
    // only a visible hint leads to a state change.
    services_.preferences.putBool(PreferenceKeys::machineResultWeakConsonantHintDismissed, true);
    if (!state().showWeakConsonantHint) {
        return;
    }
    MachineResultModel dismissed = state();
    dismissed.showWeakConsonantHint = false;
    setState(std::move(dismissed));
}

// ---- follow-ups ----

QCoro::Task<void> MachineResultProvider::_collWrongWordsRetest(LoadGuard guard, AiPaper paper,
                                                               WrongWordRetestModel switches) {
    wrongWordRetestModel = switches;
    // The pin lists are passed after the slashes of the passage have been combined, because
    // `loadCurrent` does that first.
    auto pending = services_.wrongWordRetest.collect(std::move(paper), *_wordPins, *_termPins,
                                                     *_articlePins, std::move(switches));
    const std::optional<WrongWord> set = co_await std::move(pending);
    if (!guard.current()) {
        co_return;
    }
    MachineResultModel& current = mutableState();
    // A set without words is treated like no set, so `wrongWord` holds a value only when
    // `hasWrongWord` is true.
    current.hasWrongWord = set && !set->getAllWordList().empty();
    current.wrongWord = current.hasWrongWord ? set : std::nullopt;
    clog(QStringLiteral("_collWrongWordsRetest result ") +
         QString::fromLatin1(set ? "false" : "true") + QStringLiteral(" ,") +
         (set && set->allCount ? QString::number(*set->allCount) : QStringLiteral("null")) +
         QStringLiteral(" ,") + QString::fromLatin1(current.hasWrongWord ? "true" : "false"));
}

QCoro::Task<void> MachineResultProvider::refreshWrongWord() {
    const MachineResultModel& current = state();
    if (!current.hasWrongWord || !current.wrongWord || !current.wrongWord->id) {
        co_return;
    }
    // Reads the row again by its id, so that counts changed in the database since the load reach
    // the page. A row that is gone leaves the state as it is.
    const std::optional<WrongWord> row =
        WrongWordDao(services_.database).getWrongWordById(*current.wrongWord->id);
    if (!row) {
        co_return;
    }
    clog(QStringLiteral("refreshWrongWord wrong_word ") +
         QString::number(row->correctCount.value_or(0)) + u' ' +
         QString::number(row->testCount.value_or(0)));
    MachineResultModel refreshed = state();
    refreshed.wrongWord = row;
    setState(std::move(refreshed));
}

void MachineResultProvider::_initTestAgain(const AiPaper& paper) {
    // A missing index becomes 0 and therefore selects chapter 0, not the skip at the end.
    const int64_t testIndex = paper.testIndex.value_or(0);
    const QString regionTestIndex = paper.regionTestIndex.value_or(QString());
    clog(QStringLiteral("testAgain testIndex ") + QString::number(testIndex) +
         QStringLiteral(" ,regionTestIndex ") + regionTestIndex);
    const TestAgainTarget target = testAgainTarget(testIndex, regionTestIndex);
    MachineExamProvider& exams = globalProvider().readNotifier(machineExamProvider);
    // A region label takes precedence; `testAgainTarget` fills at most one of the two.
    if (!target.regionLabel.isEmpty()) {
        services_.tasks.start(exams.changeRegionChapter(target.regionLabel));
    } else if (target.chapter) {
        services_.tasks.start(exams.changeChapter(*target.chapter));
    } else {
        clog(QStringLiteral("testAgain skip testIndex ") + QString::number(testIndex));
    }
}

MachineResultProvider::TestAgainTarget MachineResultProvider::testAgainTarget(
    int64_t testIndex, const QString& regionTestIndex) {
    // Index 2000 with the region text "12" gives that region, while 2000 without a text gives no
    // target.
    if (testIndex == 2000 && !regionTestIndex.isEmpty()) {
        return {regionTestIndex, std::nullopt};
    }
    // The range from 100 is shifted down: 105 becomes chapter 5 and 299 chapter 199. Below 100 the
    // index is the chapter itself, so 5 and 105 lead to the same one. Negative indexes and those
    // from 300 up select nothing.
    if (testIndex >= 100 && testIndex < 300) {
        return {QString(), static_cast<int>(testIndex - 100)};
    }
    if (testIndex >= 0 && testIndex < 100) {
        return {QString(), static_cast<int>(testIndex)};
    }
    return {};
}

QCoro::Task<void> MachineResultProvider::_getTaskComment(QString scoreId) {
    clog(QStringLiteral("_getTaskComment start -----> ") + scoreId);
    // This task is not awaited and may outlive the provider, so `ownerAlive()` has to be asked
    // before any member is touched. A newer load alone does not discard the answer; the comparison
    // of the ids does, so a reload of the same exam can still use it.
    const LoadGuard alive = loadCount_.ticket();
    const std::optional<ScoreCommentModel> answer =
        co_await TaskService::scoreComment(QStringLiteral("scoreId"), scoreId);
    // The answer belongs to its own exam only: a later opening of another exam keeps its own.
    if (!alive.ownerAlive() || !answer || state().aiPaper->id != scoreId) {
        co_return;
    }
    MachineResultModel& current = mutableState();
    // An answer without data clears an earlier comment as well, since both fields are written
    // either way.
    current.hasTaskComment = answer->data.has_value();
    current.taskComment = answer->data;
    clog(QStringLiteral("_getTaskComment success ") + answer->toString());
}

// ---- rating ----

QCoro::Task<bool> MachineResultProvider::getScoreEvaluation(QString scoreId, QString userId) {
    QVRequestOptions options;
    options.isDirectReturn = true;
    // Captures copies of both ids, so the function does not depend on the coroutine's parameters
    // when it is called.
    options.data = [scoreId, userId](DataBuild& data) {
        data.put(QStringLiteral("userId"), userId.toStdString());
        data.put(QStringLiteral("scoreId"), scoreId.toStdString());
    };
    auto pending = services_.http.getRequest<JsonValue>(
        QStringLiteral("nuvoPay/scores/getScoreEvaluation.do"), options);
    const std::optional<JsonValue> answer = co_await std::move(pending);
    // No answer becomes a JSON null and is therefore reported as not rated.
    const ResultJson body = answer ? answer->json() : ResultJson();
    // Only an object with a `data` entry that is not null means rated: {"data": null} and a body
    // that is a list both give false.
    co_return body.is_object() && body.contains("data") && !body["data"].is_null();
}

QCoro::Task<QString> MachineResultProvider::postAiPaperEvaluate(QString evaluationContent,
                                                                int evaluationLevel,
                                                                QString evaluationTag,
                                                                QString scoreId, QString userId) {
    QVRequestOptions options;
    options.isDirectReturn = true;
    options.requestType = RequestType::json;
    options.data = [=](DataBuild& data) {
        data.put(QStringLiteral("scoreId"), scoreId.toStdString());
        data.put(QStringLiteral("userId"), userId.toStdString());
        data.put(QStringLiteral("evaluationLevel"), evaluationLevel);
        data.put(QStringLiteral("evaluationContent"), evaluationContent.toStdString());
        data.put(QStringLiteral("evaluationTag"), evaluationTag.toStdString());
    };
    auto pending = services_.http.postRequest<JsonValue>(
        QStringLiteral("nuvoPay/scores/saveScoreEvaluation.do"), options);
    const std::optional<JsonValue> answer = co_await std::move(pending);
    // Throws instead of returning an empty text, so that the caller can tell a request without
    // answer from one with an empty reply.
    if (!answer) {
        throw std::runtime_error("saveScoreEvaluation: no answer");
    }
    const ResultJson& body = answer->json();
    // A text body is returned without its JSON quotes; any other body comes back as its JSON text,
    // for instance {"code":1}.
    co_return body.is_string() ? QString::fromStdString(body.get<std::string>())
                               : QString::fromStdString(body.dump());
}

// ---- top-level work ----

namespace machine_result {

// The database is held by reference across the download, so it has to outlive this coroutine.
// Errors are caught and logged here, and `loadCurrent` then goes on with whatever the database
// holds.
QCoro::Task<void> _downloadAndSaveDyeWordPins(AiPaper paper, AppDatabase& database) {
    QString failure;
    try {
        const std::optional<QString> address = paper.wordResult;
        const QString text = co_await AiPaperUtils::getRawStringByUrl(address);
        // An empty reply returns before the parser, which would otherwise be given a text that is
        // not JSON.
        if (text.isEmpty()) {
            clog(QStringLiteral("_downloadAndSaveDyeWordPins: empty response, skip"));
            co_return;
        }
        // The marks are made for `paper.id`, the id by which `loadCurrent` looks them up again
        // right after.
        const std::vector<DyeWordPin> pins =
            examResultFileMarks(BoundedJson::parse<ResultJson>(text.toStdString()), paper.id);
        if (!pins.empty()) {
            DBHelper::insertAll(database, pins);
            clog(QStringLiteral("_downloadAndSaveDyeWordPins: saved ") +
                 QString::number(pins.size()) + QStringLiteral(" records for ") + paper.id);
        }
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(QStringLiteral("_downloadAndSaveDyeWordPins error: ") + failure);
}

std::vector<Letters> _calculateLetterList(const LetterListRequest& request) {
    // Runs as a compute job, so it takes the worker's parameter sets and the user from the request
    // instead of the global providers.
    const WorkerScoringSets sets = workerScoringSets();
    static const QHash<QString, QString> shownAs{{QStringLiteral("u"), QStringLiteral("ü")},
                                                 {QStringLiteral("uan"), QStringLiteral("üan")},
                                                 {QStringLiteral("un"), QStringLiteral("ün")}};
    std::vector<Letters> letters;
    QHash<QString, size_t> listed;
    for (const QStringList* table : {&PhonemeUtils::shengMu(), &PhonemeUtils::yunMu()}) {
        for (const QString& letter : *table) {
            // The average is looked up under the letter as it stands in the table; only the entry
            // gets the name to show.
            const double average =
                PhonemeUtils::getAverageScoreByLetters(letter, request.allPins, *sets.engine);
            const Letters entry{
                shownAs.value(letter, letter),
                PhonemeUtils::calcPhonemeScore(false, average, *sets.core, request.user)};
            // "u" shown as "ü" would list "ü" twice: a scored entry takes an unscored one's
            // place, otherwise the first stays.
            const auto found = listed.constFind(entry.letter);
            // `listed` maps a shown name to its position in `letters`. The positions stay right
            // because entries are appended or replaced in place, never removed. If "ü" was listed
            // with a score of 0 and "u" then scores 75, the 75 takes over that position.
            if (found == listed.cend()) {
                listed.insert(entry.letter, letters.size());
                letters.push_back(entry);
            } else if (letters[*found].score <= 0) {
                letters[*found] = entry;
            }
        }
    }
    return letters;
}

}  // namespace machine_result
