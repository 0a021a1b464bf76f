/*
 * Keeps the record of one training run from its first group to its result file. Groups are folded
 * into running averages and a reading speed, then reduceScores turns the averages into final
 * scores in place. That order matters: a fold after the deductions would mix raw and reduced
 * scores, and setWordsUrl puts the score of the moment into the file name. The field table serves
 * the long JSON, the short form and the table row.
 */
#include "entity/train_ai_paper.h"

#include <array>

#include "entity/record_score.h"
#include "framework/service_settings.h"
#include "generated/json/base/dart_number.h"
#include "generated/json/base/record_io.h"
#include "http/network_session.h"
#include "utils/console_print.h"
#include "utils/core_algorithm_util.h"
#include "utils/fix_number.h"
#include "utils/test/test_utils.h"

using records::field;

template <>
struct records::RecordFields<TrainAiPaper> {
    using T = TrainAiPaper;
    // `id` travels as "wid" in the short form. The category averages have short keys but their
    // counts do not, nor do `speed`, `realReadCount` and `localState`, so that form cannot restore
    // them.
    static constexpr auto fields = std::tuple{
        field("duxueStudentTaskDetailId", &T::duxueStudentTaskDetailId).column(),
        field("id", &T::id).oss("wid").primaryKey(),
        field("trainType", &T::trainType).oss("trainType").column(),
        field("wordType", &T::wordType).column(),
        field("version", &T::version).oss("version").column(),
        field("userId", &T::userId).oss("userId").column(),
        field("timeStamp", &T::timeStamp).oss("timeStamp").column(),
        field("subCount", &T::subCount).oss("subCount").column(),
        field("auFormat", &T::auFormat).oss("auFormat").column(),
        field("scoreType", &T::scoreType).oss("scoreType").column(),
        field("wordCount", &T::wordCount).oss("wordCount").column(),
        field("duration", &T::duration).oss("duration").column(),
        field("score", &T::score).oss("score").column(),
        field("zcsScore", &T::zcsScore).oss("zcsScore").column(),
        field("nasalScore", &T::nasalScore).oss("nasalScore").column(),
        field("toneScore", &T::toneScore).oss("toneScore").column(),
        field("nlhfScore", &T::nlhfScore).oss("nlhfScore").column(),
        field("jqxScore", &T::jqxScore).oss("jqxScore").column(),
        field("otherScore", &T::otherScore).oss("otherScore").column(),
        field("zcsCount", &T::zcsCount).column(),
        field("nasalCount", &T::nasalCount).column(),
        field("toneCount", &T::toneCount).column(),
        field("nlhfCount", &T::nlhfCount).column(),
        field("jqxCount", &T::jqxCount).column(),
        field("otherCount", &T::otherCount).column(),
        field("wordsUrl", &T::wordsUrl).oss("wordsUrl").column(),
        field("urlPath", &T::urlPath).oss("urlPath").column(),
        field("wrongCount", &T::wrongCount).oss("wrongCount").column(),
        field("correctCount", &T::correctCount).oss("correctCount").column(),
        field("overCount", &T::overCount).oss("overCount").column(),
        field("speed", &T::speed).column(),
        field("realReadCount", &T::realReadCount).column(),
        field("localState", &T::localState).column(),
        field("scoreSubType", &T::scoreSubType).oss("scoreSubType").column().notInLongForm(),
        field("scoreMultiSubType", &T::scoreMultiSubType)
            .oss("scoreMultiSubType")
            .column()
            .notInLongForm(),
        field("ev", &T::ev).oss("ev").column().notInLongForm(),
    };
};

// Absence is taken from the raw JSON, because once read a missing score and a real 0 look the same
// in `score`.
TrainAiPaper TrainAiPaper::fromJson(const nlohmann::ordered_json& json) {
    TrainAiPaper paper = records::read<TrainAiPaper>(json);
    paper.scoreAbsent = recordScoreAbsent(json);
    return paper;
}

nlohmann::ordered_json TrainAiPaper::toJson() const {
    return records::write(*this);
}

QString TrainAiPaper::toString() const {
    return QString::fromStdString(toJson().dump());
}

RECORD_TABLE_IO(TrainAiPaper)

namespace {

QString trainAiPaperLoggedInUserId() {
    const QString userId = networkSession().userId();
    if (userId.isEmpty()) {
        throw NoLoggedInUserError();
    }
    return userId;
}

// `groupScore` is the sum over the group, not its mean, so the old average is first turned back
// into a sum. With average 80 over 10 items, a group of 5 scoring 450 gives (800 + 450) / 15 =
// 83.33 and a count of 15. An empty group returns early, which also avoids 0 / 0 on a fresh
// record. The stored average is rounded at each fold, so later folds build on the rounded value.
void foldTrainAverage(double& average, int64_t& count, int64_t itemCount, double groupScore) {
    if (itemCount == 0) {
        return;
    }
    const auto folded = static_cast<double>(count) * average + groupScore;
    average = FixNumber::fixNumber(folded / static_cast<double>(count + itemCount), 2);
    count += itemCount;
}

}  // namespace

// Delegates to the other constructor, so even an empty record needs a logged-in user.
TrainAiPaper::TrainAiPaper() : TrainAiPaper(Args{}) {}

// The user id is taken once, at construction, and does not follow a later login. `contentBase` is
// joined to the path without a separator.
TrainAiPaper::TrainAiPaper(const Args& args)
    : id(args.id),
      trainType(args.trainType),
      wordType(args.wordType),
      version(args.version),
      userId(trainAiPaperLoggedInUserId()),
      timeStamp(args.timeStamp),
      subCount(args.subCount),
      auFormat(args.auFormat),
      urlPath(serviceSettings().contentBase + QStringLiteral("zeltest/train/result/")) {}

// Starts from a full copy, so a newly added member is carried along unless it is cleared here. The
// user id is copied too, with no new login check.
TrainAiPaper TrainAiPaper::copyWith() const {
    TrainAiPaper copy = *this;
    copy.scoreSubType.clear();
    copy.scoreMultiSubType.clear();
    copy.ev.clear();
    return copy;
}

TrainAiPaper TrainAiPaper::fromJsonOss(const nlohmann::ordered_json& json) {
    TrainAiPaper paper = records::readOss<TrainAiPaper>(json);
    paper.scoreAbsent = recordScoreAbsent(json);
    return paper;
}

nlohmann::ordered_json TrainAiPaper::toJsonOss() const {
    return records::writeOss(*this);
}

nlohmann::ordered_json TrainAiPaper::toRow() const {
    return records::row(*this);
}

int64_t TrainAiPaper::durationSec() const {
    // Adding half a minute before the truncating division rounds to the nearest minute: 89 seconds
    // give 1, 90 give 2, and 20 give 0, which is raised to 1.
    const int64_t minutes = dart::truncatingDivide(duration + 30, 60);
    return minutes == 0 ? 1 : minutes;
}

// An intensive run has a directory of its own, named by id; other runs share one, where
// getAuFilename keeps recordings apart by id and group.
QString TrainAiPaper::localPath() const {
    if (trainType == 2) {
        return QStringLiteral("trainIntensiveDir/") + id + QStringLiteral("/");
    }
    return QStringLiteral("trainDir/");
}

// Also advances `wordCount`, the weight of the total, so callers must not add the group's items
// again. The category methods below advance their own counts instead.
void TrainAiPaper::calculateScore(int64_t itemCount, double groupScore) {
    foldTrainAverage(score, wordCount, itemCount, groupScore);
}

void TrainAiPaper::calculateZcsScore(int64_t itemCount, double groupScore) {
    foldTrainAverage(zcsScore, zcsCount, itemCount, groupScore);
}

void TrainAiPaper::calculateNasalScore(int64_t itemCount, double groupScore) {
    foldTrainAverage(nasalScore, nasalCount, itemCount, groupScore);
}

void TrainAiPaper::calculateToneScore(int64_t itemCount, double groupScore) {
    foldTrainAverage(toneScore, toneCount, itemCount, groupScore);
}

void TrainAiPaper::calculateNlhfScore(int64_t itemCount, double groupScore) {
    foldTrainAverage(nlhfScore, nlhfCount, itemCount, groupScore);
}

void TrainAiPaper::calculateJqxScore(int64_t itemCount, double groupScore) {
    foldTrainAverage(jqxScore, jqxCount, itemCount, groupScore);
}

void TrainAiPaper::calculateOtherScore(int64_t itemCount, double groupScore) {
    foldTrainAverage(otherScore, otherCount, itemCount, groupScore);
}

void TrainAiPaper::saveSpeed(double seconds, int64_t count) {
    if (seconds < 0 || count < 0) {
        return;
    }
    // Past reading time is not stored, so it is rebuilt from count and speed: 200 characters at
    // 100 per minute are 120 seconds. Adding 100 characters in 30 seconds gives 300 in 150, a
    // speed of 120. The zero checks keep the division defined, and as `speed` is a rounded whole
    // number, the rebuilt time is approximate.
    if (realReadCount != 0 && speed != 0) {
        seconds += static_cast<double>(realReadCount) / static_cast<double>(speed) * 60;
        count += realReadCount;
    }
    // Without any reading time there is no speed to tell: the earlier reading stays.
    if (seconds <= 0) {
        return;
    }
    realReadCount = count;
    speed = dart::roundHalfAwayFromZero(static_cast<double>(count) / seconds * 60);
}

// The name holds the score at the time of the call; a later change to `score` does not reach
// `wordsUrl`.
void TrainAiPaper::setWordsUrl(bool isKT) {
    wordsUrl = urlPath + (isKT ? QStringLiteral("kt_") : QStringLiteral("xs_")) +
               dart::doubleToString(score) + QStringLiteral("_") + id + QStringLiteral(".json");
}

// A score of 87.5 with 50 words, 3 wrong and 2 corrected gives "87.50分 错字3个，消灭2个字". The comma
// appears only when both parts do.
QString TrainAiPaper::getListTitle() const {
    QString title = dart::toStringAsFixed(score, 2) + QStringLiteral("分 ");
    if (wordCount > 0) {
        title += QStringLiteral("错字") + QString::number(wrongCount) + QStringLiteral("个");
        if (correctCount > 0) {
            title += QStringLiteral("，");
        }
    }
    if (correctCount > 0) {
        title += QStringLiteral("消灭") + QString::number(correctCount) + QStringLiteral("个字");
    }
    return title;
}

QString TrainAiPaper::getWordTypeStr() const {
    printToConsole(QStringLiteral("trainType:") + QString::number(trainType) +
                   QStringLiteral("  wordType:") + QString::number(wordType));
    // `wordType` is the index into these lists, so their order must match the stored values. Type
    // 1 is "收藏字" in an intensive run and "平翘舌" in any other; a value past the end gives an empty
    // string.
    static const std::array<QString, 5> intensiveNames{
        QStringLiteral("常错字"), QStringLiteral("收藏字"), QStringLiteral("薄弱字词"),
        QStringLiteral("错误字词"), QStringLiteral("持续性错误字词")};
    static const std::array<QString, 8> basicNames{
        QStringLiteral("综合训练"), QStringLiteral("平翘舌"),  QStringLiteral("前后鼻音"),
        QStringLiteral("nl/hf"),    QStringLiteral("jqx"),     QStringLiteral("其他"),
        QStringLiteral("声调"),     QStringLiteral("单项训练")};
    if (wordType < 0) {
        return QString();
    }
    const auto index = static_cast<std::size_t>(wordType);
    if (trainType == 2) {
        return index < intensiveNames.size() ? intensiveNames[index] : QString();
    }
    return index < basicNames.size() ? basicNames[index] : QString();
}

QString TrainAiPaper::getAuName(int64_t group) const {
    return id + QStringLiteral("_") + QString::number(group);
}

// An intensive run ignores `group` and has one recording name, the id; other runs add the group,
// as in "id_3".
QString TrainAiPaper::getAuFilename(int64_t group) const {
    return trainType == 2 ? id : getAuName(group);
}

QString TrainAiPaper::getAuFileName(int64_t group) const {
    return getAuFilename(group) + QStringLiteral(".") + auFormat;
}

// Works in place, so a second call would deduct again. Each step takes the result of the one
// before, and the final rounding follows the organisation deduction. Categories get only the curve
// and the organisation deduction; the character and speed deductions touch the total alone.
void TrainAiPaper::reduceScores(const CoreAlgorithmModel& core, const KtOnlineParamModel& engine,
                                const UserInfo& user, const std::vector<TestChar>& chars) {
    // Pointers to the members let both loops write their results straight back into the record.
    const std::array<double*, 6> categories{&zcsScore,  &nasalScore, &toneScore,
                                            &nlhfScore, &jqxScore,   &otherScore};
    score = CoreAlgorithmUtil::getNewReducedScore(0, score, core);
    for (double* category : categories) {
        *category = CoreAlgorithmUtil::getNewReducedScore(10, *category, core);
    }
    score = CoreAlgorithmUtil::executeTermReduce(chars, std::nullopt, score, engine, false);
    // Reads `speed`, so every saveSpeed call has to come before the deductions.
    if (trainType == 1) {
        score = TestUtils::calculateSpeedScore(speed, 1, 1, score, engine);
    }
    score = FixNumber::fixNumber(CoreAlgorithmUtil::getOrgUserReduce(score, user), 2);
    for (double* category : categories) {
        *category =
            FixNumber::fixNumber(CoreAlgorithmUtil::getOrgUserReduce(*category, user, false), 2);
    }
}
