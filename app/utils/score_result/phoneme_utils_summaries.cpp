/*
 * Turns the measurements of a scored speech paper into short Chinese advice sentences. Numbers are
 * first mapped to small integer levels, per question for volume and speed, or to signed pause
 * ratings, and the combination of levels then selects a fixed sentence. getProblemSummaries
 * gathers the advice on initials, finals, tones, volume with speed and pauses, and question types,
 * and drops whatever came back empty. An empty string therefore means "nothing to say" throughout,
 * and helpers return it when data or configuration is insufficient. The helpers share no mutable
 * state apart from a per-thread record of faults already logged.
 */
#include <algorithm>
#include <exception>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/score_result/ai_paper_phoneme_sub_class.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"

namespace {

const QString kTooQuietParagraph = QStringLiteral(
    "请注意，您的音量整体过低，会导致无法听辨评分。请仔细检查麦克风是否打开，以及调整麦克风与嘴巴"
    "的距离不宜过远。说话时尽可能保持适中音量，不要自己说悄悄话噢。");
const QString kTooSlowParagraph = QStringLiteral(
    "请注意，您的整体语速偏慢噢。过慢的语速会导致咬字发音不精确，影响词语与句子的语流音变。请及时"
    "调整语速至正常状态。");

// True for an empty list as well, so callers that test level 0 first treat "no levels" like "all
// at level 0".
bool summariesAll(const std::vector<int>& levels, int level) {
    return std::all_of(levels.begin(), levels.end(), [level](int each) { return each == level; });
}

// A summary that could not be formed is left out, its cause logged once per summary.
void summariesFault(const char* summary, const std::exception& error) {
    // One set per thread, so no lock is needed, but each thread logs a failing summary once. Only
    // the summary name is the key: a later failure of the same summary with a different cause
    // stays silent on that thread.
    thread_local std::set<std::string> logged;
    if (logged.insert(summary).second) {
        clog(QString::fromLatin1(summary) + QStringLiteral(" left out: ") +
             QString::fromUtf8(error.what()));
    }
}

// The position in the result is the question index later passed to getVolumeLevelByIndex, so the
// order must not change. A volume that was not recorded counts as 0, and the fourth question is
// included only if a topic was chosen; otherwise its missing value would drag the overall
// judgement.
std::vector<int64_t> summariesVolumes(const AiPaper& paper) {
    std::vector<int64_t> volumes{paper.volume1.value_or(0), paper.volume2.value_or(0),
                                 paper.volume3.value_or(0)};
    if (paper.topicChoose != 0) {
        volumes.push_back(paper.volume4.value_or(0));
    }
    return volumes;
}

// Same order and same topic rule as summariesVolumes, so that index i means the same question in
// both lists.
std::vector<int64_t> summariesSpeeds(const AiPaper& paper) {
    std::vector<int64_t> speeds{paper.speed1, paper.speed2, paper.speed3};
    if (paper.topicChoose != 0) {
        speeds.push_back(paper.speed4);
    }
    return speeds;
}

// Needs every question on the same level. Neighbouring levels are not merged: {0, 1, 1} or {3, 4,
// 3} falls through to the "unstable speed" phrase. It never returns an empty string, so the
// sentence built from it always has a beginning.
QString summariesSpeedPhrase(const std::vector<int>& levels) {
    if (summariesAll(levels, 0) || summariesAll(levels, 1)) {
        return QStringLiteral("当前整体[语速偏慢]");
    }
    if (summariesAll(levels, 2)) {
        return QStringLiteral("您的语速合适");
    }
    if (summariesAll(levels, 3) || summariesAll(levels, 4)) {
        return QStringLiteral("您的整体[语速偏快]");
    }
    return QStringLiteral("您的[语速不稳定]，忽快忽慢，要注意控制");
}

// The raise-the-volume advice: for volumes that are all too quiet or that differ; volumes that
// are all normal or all too loud get none.
QString summariesVolumePhrase(const std::vector<int>& levels) {
    if (summariesAll(levels, 2) || summariesAll(levels, 3)) {
        return QString();
    }
    // Starts with a comma because it is appended to the speed phrase, not shown alone. A mix such
    // as {2, 2, 3} also ends here.
    return QStringLiteral("，适当提高说话音量可获得更准确的评分哦");
}

// Default wording for the six pause ratings; summariesPauseTexts may replace each one separately
// with configured wording.
struct PauseTexts {
    QString tooMany = QStringLiteral("停顿次数过多");
    QString many = QStringLiteral("停顿次数偏多");
    QString slightlyMany = QStringLiteral("停顿次数较多");
    QString tooFew = QStringLiteral("停顿次数过少");
    QString few = QStringLiteral("停顿次数偏少");
    QString slightlyFew = QStringLiteral("停顿次数较少");
};

// A JSON string is taken without its quotes; other values are shown as their JSON text, so the
// number 5 becomes "5".
QString summariesJsonText(const nlohmann::ordered_json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromStdString(value.dump());
}

PauseTexts summariesPauseTexts(const QString& remote) {
    PauseTexts texts;
    if (remote.isEmpty()) {
        return texts;
    }
    const auto decoded = BoundedJson::tryParse<nlohmann::ordered_json>(remote.toStdString());
    // Configured text that does not decode to an object leaves all the defaults in place, so a bad
    // setting costs the custom wording but not the advice.
    if (!decoded.is_object()) {
        return texts;
    }
    // Ties each JSON key to the member it overrides. The pointers refer to the local texts, so
    // they are valid only within this function.
    const std::pair<const char*, QString*> keys[] = {{"pauseTooMany", &texts.tooMany},
                                                     {"pauseMany", &texts.many},
                                                     {"pauseSlightlyMany", &texts.slightlyMany},
                                                     {"pauseTooFew", &texts.tooFew},
                                                     {"pauseFew", &texts.few},
                                                     {"pauseSlightlyFew", &texts.slightlyFew}};
    for (const auto& [key, text] : keys) {
        const auto found = decoded.find(key);
        // A key that is absent or null keeps its default, which allows a partial override.
        if (found != decoded.end() && !found->is_null()) {
            *text = summariesJsonText(*found);
        }
    }
    return texts;
}

// Level 0 means nothing to report and comes with no text. The sign gives the direction, and
// getPauseEvaluate relies on it to merge the ratings of two questions.
struct PauseRating {
    int level = 0;
    QString text;
};

// Counted against standard: -3 far too few to 3 far too many.
PauseRating summariesRateMany(double counted, double standard, const PauseTexts& texts) {
    // Tested from the highest multiple down, since a count over 3 times the standard also passes
    // the lower tests. With a standard of 4, 12 pauses give 3, 10 give 2, 8 give 1 and 7 give 0. A
    // standard of 0 would rate even zero pauses as 3, so both callers return before calling with
    // it.
    if (counted >= 3 * standard) {
        return {3, texts.tooMany};
    }
    if (counted >= 2.5 * standard) {
        return {2, texts.many};
    }
    if (counted >= 2 * standard) {
        return {1, texts.slightlyMany};
    }
    return {};
}

// Covers only levels -3 and -2; the callers add -1 at half the standard themselves. With a
// standard of 10 the limits are 3.33 and 4, so 3 pauses give -3, 4 give -2, and 5 is left to the
// caller.
PauseRating summariesRateFew(double counted, double standard, const PauseTexts& texts) {
    if (counted <= standard / 3) {
        return {-3, texts.tooFew};
    }
    if (counted <= standard / 2.5) {
        return {-2, texts.few};
    }
    return {};
}

// Span from the earliest start to the latest ending among the pins with sub 2, whatever their
// order in the list. The division by 1000 truncates: a start of 1200 and an ending of 61900 give
// 60. Returns 0 if no pin has usable times.
int64_t summariesArticleReadDuration(const DyeWordPinList& pins) {
    std::optional<int64_t> first;
    std::optional<int64_t> last;
    for (const auto& pin : pins) {
        // A missing or non-positive time disqualifies the pin. This check also guarantees that
        // both optionals hold a value when they are dereferenced below.
        if (!pin || pin->sub != 2 || pin->start.value_or(0) <= 0 || pin->ending.value_or(0) <= 0) {
            continue;
        }
        first = std::min(first.value_or(*pin->start), *pin->start);
        last = std::max(last.value_or(*pin->ending), *pin->ending);
    }
    // Both ends are set together, so testing the first one is enough before reading both.
    if (!first || *last - *first <= 0) {
        return 0;
    }
    return (*last - *first) / 1000;
}

PauseRating summariesRatePassage(const AiPaper& paper, const DyeWordPinList& pins,
                                 int64_t articleReadTime, const PauseTexts& texts) {
    const double counted = double(paper.articlePauseCount);
    const double standard = double(paper.articleStandardPause);
    if (standard == 0) {
        return {};
    }
    // Too many pauses is judged before reading time is considered, so using the full time does not
    // excuse it.
    if (PauseRating many = summariesRateMany(counted, standard, texts); many.level != 0) {
        return many;
    }
    const int64_t readSeconds = summariesArticleReadDuration(pins);
    // Both values must be at least 1, so that an unknown duration or an unset limit of 0 does not
    // count as having used the full time.
    const bool tookFullTime =
        readSeconds >= 1 && articleReadTime >= 1 && readSeconds >= articleReadTime;
    // A reader who used up the allowed time is not told of too few pauses, however low the count.
    if (tookFullTime && counted < standard) {
        return {};
    }
    if (PauseRating few = summariesRateFew(counted, standard, texts); few.level != 0) {
        return few;
    }
    if (counted > standard / 2) {
        return {};
    }
    return {-1, texts.slightlyFew};
}

// Same scale as for the passage but without the exemption for reading time. An expected count of 0
// means there is no basis for comparison.
PauseRating summariesRateTopic(double counted, double expected, const PauseTexts& texts) {
    if (expected == 0) {
        return {};
    }
    if (PauseRating many = summariesRateMany(counted, expected, texts); many.level != 0) {
        return many;
    }
    if (PauseRating few = summariesRateFew(counted, expected, texts); few.level != 0) {
        return few;
    }
    if (counted <= expected / 2) {
        return {-1, texts.slightlyFew};
    }
    return {};
}

// More misread characters than "mistake_read_grade" in the question's marks.
bool summariesMisread(const DyeWordPinList& pins, int64_t sub, bool skipPunctuation,
                      int64_t grade) {
    // A pin without a sub counts towards question 0. The limit itself is still tolerated: with a
    // grade of 3, a fourth zero-score pin is needed.
    const int64_t misread = std::count_if(pins.begin(), pins.end(), [&](const auto& pin) {
        return pin && pin->sub.value_or(0) == sub && pin->score == 0.0 &&
               !(skipPunctuation && PhonemeUtils::isPunctuations(pin->word));
    });
    return misread > grade;
}

// The widest combination is tested first. If a single-question test came earlier, it would match
// and the other affected questions would go unmentioned.
QString summariesMisreadText(bool first, bool second, bool third) {
    if (first && second && third) {
        return QStringLiteral("前三题均出现[错读漏读]，调好心态放慢语速。");
    }
    if (first && second) {
        return QStringLiteral(
            "第一题[单音节]字词,第二题[多音节]词语出现[错读漏读]，调好心态放慢语速。");
    }
    if (first && third) {
        return QStringLiteral(
            "第一题[单音节]字词,第三题[短文朗读]出现[错读漏读]，调好心态放慢语速。");
    }
    if (second && third) {
        return QStringLiteral(
            "第二题[多音节]词语,第三题[短文朗读]出现[错读漏读]，调好心态放慢语速。");
    }
    if (first) {
        return QStringLiteral("第一题[单音节]字词出现[错读漏读]，调好心态放慢语速。");
    }
    if (second) {
        return QStringLiteral("第二题[多音节]词语出现[错读漏读]，调好心态放慢语速。");
    }
    if (third) {
        return QStringLiteral("第三题[短文朗读]出现[错读漏读]，调好心态放慢语速。");
    }
    return QString();
}

}  // namespace

int PhonemeUtils::getVolumeLevelByIndex(int64_t volume, int64_t questionIndex,
                                        const KtOnlineParamModel& engine) {
    // Question 0 and any index outside 1 to 3 use the first set of dividers.
    const QString* dividers = &engine.test_volume_dividers_0;
    switch (questionIndex) {
        case 1:
            dividers = &engine.test_volume_dividers_1;
            break;
        case 2:
            dividers = &engine.test_volume_dividers_2;
            break;
        case 3:
            dividers = &engine.test_volume_dividers_3;
            break;
        default:
            break;
    }
    // Three ascending bounds joined by underscores are expected. With "30_45_80", a volume of 30
    // gives level 0, 45 gives 1, 80 gives 2 and 81 gives 3; a volume equal to a bound belongs to
    // the lower level.
    const QStringList bounds = dividers->split(u'_');
    // Each bound is read only when the comparison reaches it.
    const auto bound = [&bounds](qsizetype i) {
        return i < bounds.size() ? dart::tryParseInt(bounds[i]) : std::nullopt;
    };
    const auto lowest = bound(0);
    // A missing or unreadable bound yields the normal level 2. Since bounds are read one at a
    // time, "30_x" still puts a volume of 20 at level 0, and only louder ones fall back to 2.
    if (!lowest) {
        return 2;
    }
    if (volume <= *lowest) {
        return 0;
    }
    const auto low = bound(1);
    if (!low) {
        return 2;
    }
    if (volume <= *low) {
        return 1;
    }
    const auto high = bound(2);
    if (!high) {
        return 2;
    }
    return volume > *high ? 3 : 2;
}

int64_t PhonemeUtils::frequencyOfElement(const std::vector<int>& values, int value) {
    return std::count(values.begin(), values.end(), value);
}

// Levels 0 and 1 share one text, but only when all questions agree; {0, 1, 0} gets the
// "fluctuating" text at the end. An empty list gets the "too quiet" text.
QString PhonemeUtils::evaluateVolume(const std::vector<int>& levels) {
    if (summariesAll(levels, 0) || summariesAll(levels, 1)) {
        return kTooQuietParagraph;
    }
    if (summariesAll(levels, 2)) {
        return QStringLiteral("您的整体音量处于正常状态，请继续保持。");
    }
    if (summariesAll(levels, 3)) {
        return QStringLiteral(
            "请注意，您的音量整体过曝噢，会导致无法听辨评分。请仔细调整麦克风与嘴巴的位置，不要太"
            "近。发声音高适中即可。");
    }
    return QStringLiteral(
        "请注意，您的音量呈现忽高忽低的现象。请仔细检查麦克风，调整固定好麦克风与嘴巴距离后不要拨弄"
        "；声音需清晰稳定，说话不要忽高忽低。");
}

// Follows the pattern of evaluateVolume with five levels: 0 and 1 share the "too slow" text, while
// 3 and 4 each have their own.
QString PhonemeUtils::evaluateSpeed(const std::vector<int>& levels) {
    if (summariesAll(levels, 0) || summariesAll(levels, 1)) {
        return kTooSlowParagraph;
    }
    if (summariesAll(levels, 2)) {
        return QStringLiteral("您的整体语速正常，平缓适中，继续保持。");
    }
    if (summariesAll(levels, 3)) {
        return QStringLiteral(
            "请注意，您的整体语速偏快噢。会影响您的吐字归音，会导致评分过低。请及时调整语速，平缓"
            "适中即可。");
    }
    if (summariesAll(levels, 4)) {
        return QStringLiteral(
            "请注意，您的整体语速较快噢。会影响您的吐字归音，会导致评分过低。请及时调整语速，平缓"
            "适中即可。");
    }
    return QStringLiteral(
        "请注意，您的整体语速呈现忽快忽慢的现象，需要及时纠正。会影响您的吐字归音与词句的语流音变，"
        "造成分数不稳定。请稳定语速，不急不慢，平缓适中。");
}

QString PhonemeUtils::getPauseEvaluate(const AiPaper& paper, const DyeWordPinList& pins,
                                       const MachineExamTextParams& params) {
    const PauseTexts texts = summariesPauseTexts(params.paperPauseEvaluation);
    if (params.engine.pauseReduceSwitch != u"on") {
        return QString();
    }
    // Punctuation is left out so that the expected number of pauses depends on spoken characters
    // alone.
    const int64_t topicCharacters = std::count_if(pins.begin(), pins.end(), [](const auto& pin) {
        return pin && pin->sub == 3 &&
               !TestUtils::getPunctuations().contains(pin->word.value_or(QString()));
    });
    const bool topicCounts = paper.topicChoose != 0 && topicCharacters > 0;
    const double perPause = dart::tryParseDouble(params.engine.topicPauseParam).value_or(0);
    // topicPauseParam is the number of characters per expected pause: 300 characters at 30 per
    // pause give 10. If it is unreadable or 0, the expectation becomes 0 and summariesRateTopic
    // reports nothing, which also avoids dividing by zero.
    const double expected = topicCounts && perPause != 0 ? double(topicCharacters) / perPause : 0;
    const PauseRating passage = summariesRatePassage(paper, pins, params.articleReadTime, texts);
    const PauseRating topic =
        topicCounts ? summariesRateTopic(double(paper.topicPauseTimes), expected, texts)
                    : PauseRating{};
    if (passage.level != 0 && topic.level == 0) {
        return QStringLiteral("第三题") + passage.text;
    }
    if (passage.level == 0 && topic.level != 0) {
        return QStringLiteral("第四题") + topic.text;
    }
    // When both questions err in the same direction they share one statement, and it uses the
    // strongest wording whatever the separate levels were; levels 1 and 3 also end up as tooMany.
    if (passage.level > 0 && topic.level > 0) {
        return QStringLiteral("第三、四题") + texts.tooMany;
    }
    if (passage.level < 0 && topic.level < 0) {
        return QStringLiteral("第三、四题") + texts.tooFew;
    }
    // Only opposite directions reach this point, so each question keeps its own wording.
    if (passage.level != 0 && topic.level != 0) {
        return QStringLiteral("第三题") + passage.text + QStringLiteral("，第四题") + topic.text;
    }
    return QString();
}

QString PhonemeUtils::getVolumeAndSpeakSpeedEvaluate(const AiPaper& paper,
                                                     const DyeWordPinList& pins,
                                                     const MachineExamTextParams& params) {
    // An exception in any step discards the whole sentence: the fault is logged and the empty
    // result is later filtered out by getProblemSummaries, so the remaining advice is still shown.
    try {
        std::vector<int> volumeLevels;
        const std::vector<int64_t> volumes = summariesVolumes(paper);
        for (size_t i = 0; i < volumes.size(); ++i) {
            volumeLevels.push_back(getVolumeLevelByIndex(volumes[i], int64_t(i), params.engine));
        }
        std::vector<int> speedLevels;
        const std::vector<int64_t> speeds = summariesSpeeds(paper);
        for (size_t i = 0; i < speeds.size(); ++i) {
            speedLevels.push_back(getSpeedLevel(speeds[i], int64_t(i), params.engine));
        }
        QString pause = getPauseEvaluate(paper, pins, params);
        // The comma joins the fragment to the speed phrase, and is added only if there is a
        // fragment, so no stray comma appears.
        if (!pause.isEmpty()) {
            pause.prepend(QStringLiteral("，"));
        }
        QString volume = summariesVolumePhrase(volumeLevels);
        // The noise hint replaces the volume phrase instead of following it. If volume advice was
        // due, the longer text contains both, so nothing is lost or said twice.
        if (params.engine.snrReduceSwitch == u"on" && paper.snrReduce.value_or(0) > 0) {
            volume =
                volume.isEmpty()
                    ? QStringLiteral("，检测到环境噪音较大，请在安静的环境下测试以获得更准确的分数")
                    : QStringLiteral(
                          "，检测到环境噪音较大，请在安静的环境下测试，"
                          "适当提高说话音量可获得更准确的评分哦");
        }
        return summariesSpeedPhrase(speedLevels) + pause + volume + QStringLiteral("。");
    } catch (const std::exception& error) {
        summariesFault("getVolumeAndSpeakSpeedEvaluate", error);
        return QString();
    }
}

QString PhonemeUtils::getToneEvaluate(const std::vector<AiPaperPhonemeSubClass>& tones,
                                      const AiPaperPhoneme6V& summary,
                                      const KtOnlineParamModel& engine) {
    // Holds pointers into the caller's list, which must not change while they are in use. Tones
    // with an average of 0 or less are treated as not scored.
    std::vector<const AiPaperPhonemeSubClass*> scored;
    for (const AiPaperPhonemeSubClass& tone : tones) {
        if (tone.averageScore > 0) {
            scored.push_back(&tone);
        }
    }
    // The stable sort keeps the list order for equal averages, so of two equally weak tones the
    // earlier one is named.
    std::stable_sort(scored.begin(), scored.end(), [](const auto* a, const auto* b) {
        return a->averageScore < b->averageScore;
    });
    if (scored.size() < 4) {
        return QString();
    }
    // Compares the lowest average with the fourth lowest. With 70, 72, 80 and 90 the gap is 20, so
    // one tone stands out and gets specific advice. Below a gap of 3 the tones count as even, and
    // the overall tone score decides instead.
    if (scored[3]->averageScore - scored[0]->averageScore >= 3) {
        static const std::pair<const char*, const char*> kWeakestTone[] = {
            {"第一声", "[一声]调值不够，高起高走保持平稳。"},
            {"第二声", "[二声]调值不够，发音结束时要拉到最高。"},
            {"第三声", "[三声]调值不够，找到先抑再扬的感觉。"},
            {"第四声", "[四声]调值不够，发音结束要落到底。"}};
        for (const auto& [name, text] : kWeakestTone) {
            if (scored[0]->name == QString::fromUtf8(name)) {
                return QString::fromUtf8(text);
            }
        }
        // A weakest tone whose name is not in the table yields no advice; the overall score is not
        // used as a substitute.
        return QString();
    }
    if (!summary.toneScore) {
        return QString();
    }
    // Five numbers are requested because the steps below read up to g[4].
    const auto grades =
        EngineParamNumbers::realsOrNone(engine, &KtOnlineParamModel::tone_grade, "tone_grade", 5);
    if (!grades) {
        return QString();
    }
    const double score = *summary.toneScore;
    const auto& g = *grades;
    // The first grade exceeded decides, so the grades need to be in descending order. With 90, 80,
    // 70, 60 and 50, a score of 65 passes at g[3]; a score of exactly 80 is not above g[1] and
    // drops to the next text. The first two grades share the praise.
    if (score > g[0] || score > g[1]) {
        return QStringLiteral("声调发音表现不错!继续保持。");
    }
    if (score > g[2]) {
        return QStringLiteral("[声调]要再加强，每个声调注意调值到位。");
    }
    if (score > g[3]) {
        return QStringLiteral("[声调]错误较多，起伏和调值都不够。");
    }
    if (score > g[4]) {
        return QStringLiteral("[声调]错误较严重，建议利用手势辅助练习。");
    }
    return QStringLiteral("[声调]问题严重，建议先把声调和字对应上，看拼音，增加识记。");
}

// Finds the lowest question score that is below low_score_grade, or nothing if none is. A missing
// score counts as 0 and can therefore win. The strict comparison keeps the earlier question on a
// tie: 55, 55 and 80 with a grade of 60 give index 0.
std::optional<SubScore> PhonemeUtils::getLowScoreTypes(const AiPaper& paper,
                                                       const KtOnlineParamModel& engine) {
    std::vector<SubScore> scores{{paper.wordScore.value_or(0), 0},
                                 {paper.termScore.value_or(0), 1},
                                 {paper.articleScore.value_or(0), 2}};
    if (paper.topicChoose != 0) {
        scores.push_back({paper.topicScore.value_or(0), 3});
    }
    std::optional<SubScore> lowest;
    for (const SubScore& score : scores) {
        if (score.score < double(engine.low_score_grade) &&
            (!lowest || score.score < lowest->score)) {
            lowest = score;
        }
    }
    return lowest;
}

QString PhonemeUtils::getQuestionTypesEvaluate(const AiPaper& paper, const DyeWordPinList& pins,
                                               const KtOnlineParamModel& engine) {
    static const char* const kLossTexts[] = {
        "第一题[单音节]字词失分率过高，要打牢基础。", "第二题[多音节]字词失分率过高，要注意节奏。",
        "第三题[短文朗读]失分率过高，注意停连和语调。",
        "第四题[命题说话]失分率过高，日常多用普通话，才熟能生巧。"};
    const std::optional<SubScore> weakest = getLowScoreTypes(paper, engine);
    QString loss;
    // The index is checked against the table before it is used to read from it.
    if (weakest && weakest->index >= 0 && weakest->index < int64_t(std::size(kLossTexts))) {
        loss = QString::fromUtf8(kLossTexts[weakest->index]);
    }
    const int64_t grade = engine.mistake_read_grade;
    // Only the passage, sub 2, has its punctuation marks excluded from the misread count.
    const QString misread = summariesMisreadText(summariesMisread(pins, 0, false, grade),
                                                 summariesMisread(pins, 1, false, grade),
                                                 summariesMisread(pins, 2, true, grade));
    QString topic;
    if (paper.topicChoose != 0) {
        topic = paper.getTopicResultEvaluate();
        // If the topic is the weakest question, the alternative evaluation is shown under the
        // question's name. The loss text is cleared because it would name the fourth question a
        // second time.
        if (weakest && weakest->index == 3 && !topic.isEmpty()) {
            topic = QStringLiteral("第四题[命题说话]") + paper.getTopicResultEvaluate2();
            loss.clear();
        }
    }
    return loss + misread + topic;
}

std::optional<WeaknessAndWrongWords> PhonemeUtils::getWeaknessAndWrongWords(
    const DyeWordPinList& pins) {
    WeaknessAndWrongWords words;
    for (const auto& pin : pins) {
        // Keeps the pins of the first two questions; a pin without a sub counts as question 0.
        if (!pin || pin->sub.value_or(0) >= 2) {
            continue;
        }
        const QString dye = pin->dye.value_or(QString());
        // The two marks are tested independently, so a pin whose dye contains both '1' and '2'
        // appears in both lists.
        if (dye.contains(u'1')) {
            words.weaknessWords.push_back(pin);
        }
        if (dye.contains(u'2')) {
            words.errorWords.push_back(pin);
        }
    }
    // Callers get no value instead of two empty lists, so a returned result has at least one word
    // in it.
    if (words.weaknessWords.empty() && words.errorWords.empty()) {
        printToConsole(QStringLiteral("liveWrongCount=0"));
        return std::nullopt;
    }
    return words;
}

// Selects the category with the lowest positive average among those that have dyes, the first one
// on a tie. The outcome is only logged, as its number of dyes; nothing is returned or stored.
void PhonemeUtils::getPronounceAnalysisIssueData(
    const std::vector<AiPaperPhonemeSubClass>& categories) {
    const AiPaperPhonemeSubClass* weakest = nullptr;
    for (const AiPaperPhonemeSubClass& category : categories) {
        if (category.averageScore > 0 && !category.dyes.empty() &&
            (!weakest || category.averageScore < weakest->averageScore)) {
            weakest = &category;
        }
    }
    clog(weakest ? QStringLiteral("getPronounceAnalysisIssueData ") +
                       QString::number(weakest->dyes.size())
                 : QStringLiteral("getPronounceAnalysisIssueData newList no element"));
}

QStringList PhonemeUtils::getProblemSummaries(const AiPaper& paper, const DyeWordPinList& pins,
                                              const MachineExamStatistics& statistics,
                                              const MachineExamTextParams& params) {
    // The order of this list is the order of the returned advice.
    QStringList summaries{
        getConsonantEvaluate(statistics.initials, statistics.summary, statistics.letters,
                             params.engine, params.singleTrainParams),
        getRhymeEvaluate(statistics.finals, statistics.summary, statistics.letters, params.engine,
                         params.singleTrainParams),
        getToneEvaluate(statistics.tones, statistics.summary, params.engine),
        getVolumeAndSpeakSpeedEvaluate(paper, pins, params),
        getQuestionTypesEvaluate(paper, pins, params.engine)};
    // In Qt a null string equals an empty one, so this removes every summary that had nothing to
    // say, and the result may have fewer than five entries or none.
    summaries.removeAll(QString());
    return summaries;
}
