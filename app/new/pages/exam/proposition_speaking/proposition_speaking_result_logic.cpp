/*
 * Turns a finished paper into what the result page shows and runs that page's buttons. Arguments
 * are unpacked into the shared state, then init() loads the word marks, derives sub-scores from
 * them, and builds the review, colours and score cells in that order, since each of these steps
 * reads what earlier ones left in the state. The page is told to redraw through updated(). The
 * coroutines hold a QPointer to the controller and check it after waiting, because the page can be
 * closed while a request or computation is running.
 */
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_logic.h"

#include <exception>
#include <utility>

#include <QPointer>
#include <QVariantMap>

#include <QCoroFuture>

#include <nlohmann/json.hpp>

#include "entity/kt_online_param_model.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "http/http_manager.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_webview/web_engine_controller.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/component/score_report/score_bands.h"
#include "new/utils/phoneme_util.h"
#include "new/utils/user_util.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "service/online_args/online_param_provider.h"
#include "service/task_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_statistics.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/score_result/statistics_map_worker.h"
#include "utils/test/test_engine_utils.h"
#include "utils/test/test_utils.h"
#include "utils/test/topic_utils.h"

namespace {

// The proposition-speaking part: its speed dividers and the single mock-exam part type.
constexpr int64_t kPsrTopicPart = 3;
constexpr int64_t kPsrSingleMockPartType = 3;
// The marks of the result file are counted as the sub-score parts' marks.
constexpr int64_t kPsrMarkSub = 1;
// Without a stored count a submitted rating is counted from two given, so the first one stores 3;
// the page's opening reads none stored as none given.
constexpr int64_t kFirstRatingCountsFrom = 2;

// Demands the exact stored type and converts nothing: the string "true" under a bool key gives
// nullopt, not true. The sender must therefore wrap values in the very type read here.
template <typename T>
std::optional<T> psrArgument(const QVariantMap& map, const QString& key) {
    const QVariant value = map.value(key);
    if (value.metaType() != QMetaType::fromType<T>()) {
        return std::nullopt;
    }
    return value.value<T>();
}

// Accepts the listed integer widths, so a sender may store an int or a qlonglong. A double or a
// numeric string counts as absent.
std::optional<int64_t> psrWholeArgument(const QVariantMap& map, const QString& key) {
    const QVariant value = map.value(key);
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return value.toLongLong();
        default:
            return std::nullopt;
    }
}

std::optional<int> psrIntArgument(const QVariantMap& map, const QString& key) {
    const std::optional<int64_t> value = psrWholeArgument(map, key);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// A request whose answer the page does not use; its failure is the HTTP layer's to report.
QCoro::Task<void> psrGetUnused(QString path, QVRequestOptions options) {
    auto pending =
        appContext().httpManager().getRequest<JsonValue>(std::move(path), std::move(options));
    co_await std::move(pending);
}

}  // namespace

PropositionSpeakingResultLogic::PropositionSpeakingResultLogic(
    const NormalExamServices& services, std::shared_ptr<PropositionSpeakingResultState> state,
    OnlineParametersPropositionSpeakingResultModel params, const RandomSource& chance)
    : services_(services), state_(std::move(state)), params_(std::move(params)), chance_(chance) {}

// Anything but a map leaves the state untouched. With a map, each field is overwritten, and a
// missing key resets it to its empty value; a `taskId` of 0 stands for no task, which testAgain()
// relies on.
void PropositionSpeakingResultLogic::onArguments(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap) {
        clog(QStringLiteral("PropositionSpeakingResultLogic: the arguments are no map"));
        return;
    }
    const QVariantMap map = arguments.toMap();
    PropositionSpeakingResultState& s = *state_;
    s.aiPaper = psrArgument<AiPaper>(map, QStringLiteral("aiPaper"));
    s.taskId = psrWholeArgument(map, QStringLiteral("taskId")).value_or(0);
    s.parentTaskId = psrArgument<QString>(map, QStringLiteral("parentTaskId")).value_or(QString());
    s.byTask = psrArgument<bool>(map, QStringLiteral("byTask")).value_or(false);
    s.testSubject = psrArgument<TestSubject>(map, QStringLiteral("testSubject"));
    s.machineChapterIndex = psrIntArgument(map, QStringLiteral("machineChapterIndex"));
    s.machineIsFastExam =
        psrArgument<bool>(map, QStringLiteral("machineIsFastExam")).value_or(false);
    s.machineUsePoint = psrArgument<bool>(map, QStringLiteral("machineUsePoint")).value_or(false);
    s.machineTestContent =
        psrArgument<std::vector<JsonValue>>(map, QStringLiteral("machineTestContent"));
    s.machineTestData = psrArgument<std::vector<JsonValue>>(map, QStringLiteral("machineTestData"));
    s.machineDyeWordPinData =
        psrArgument<std::vector<DyeWordPinList>>(map, QStringLiteral("machineDyeWordPinData"));
    s.machineSingleTestIndex = psrIntArgument(map, QStringLiteral("machineSingleTestIndex"));
    s.machineArticleTitle = psrArgument<QString>(map, QStringLiteral("machineArticleTitle"));
}

// Starts init() without waiting for it, so the page can appear before marks and scores arrive.
void PropositionSpeakingResultLogic::onReady() {
    services_.tasks.start(init());
}

// Does nothing without a paper. The order of the steps counts: marks before sub-scores, sub-scores
// before the review, and the review before the cells, which need its speed label.
QCoro::Task<void> PropositionSpeakingResultLogic::init() {
    if (!state_->aiPaper) {
        co_return;
    }
    QPointer<PropositionSpeakingResultLogic> self(this);
    // Works on a copy held in the coroutine, so the paper stays the same across the waits even if
    // the state's paper is replaced.
    const AiPaper paper = *state_->aiPaper;
    if (!state_->parentTaskId.isEmpty()) {
        QVRequestOptions options;
        // The id is captured by value, so the callback does not depend on the state or on this
        // controller when it runs.
        options.data = [taskId = state_->parentTaskId](DataBuild& data) {
            data.put(QStringLiteral("taskId"), taskId.toStdString());
        };
        services_.tasks.start(
            psrGetUnused(QStringLiteral("nuvoPay/zelTestDuxueScoreComment.do"), options));
    }
    // Drawn once and kept in the state: the number involves chance, and another run with the same
    // state would otherwise show a different one.
    if (!state_->numberOfDefeatedPlayers) {
        state_->numberOfDefeatedPlayers = TestUtils::defeatNum(paper.score, chance_);
    }
    services_.preferences.putString(PreferenceKeys::lastTimeWeLearnedTheTopicSpeechId,
                                    paper.contentId.value_or(QString()));

    auto fetching = resultFileMarks(paper);
    DyeWordPinList marks = co_await std::move(fetching);
    // From here on a null `self` means the controller is gone, and neither `state_` nor
    // `services_` may be touched.
    if (!self) {
        co_return;
    }
    // An empty list covers a paper without an address, a failed download and an unreadable file
    // alike. The marks handed over with the test item then take their place.
    if (marks.empty()) {
        marks = itemMarks(paper);
    }
    state_->marks = marks;
    // Must finish before fillReview(), which averages the sub-scores it writes. A failed
    // computation does not stop the page: init() carries on with the sub-scores already in the
    // state.
    auto scoring = fillSubScores(marks, paper);
    co_await std::move(scoring);
    if (!self) {
        co_return;
    }
    services_.tasks.start(psrGetUnused(QStringLiteral("nuvoPay/zelTest/words/subAvgScore.do"), {}));
    fillReview(paper);
    state_->colors = score_bands::ringColors(params_.circleRange, paper.score);
    // An unreadable range is only logged; the page is still filled.
    if (!score_bands::circleBounds(params_.circleRange)) {
        clog(QStringLiteral("PropositionSpeakingResultLogic: circleRange parse failure: ") +
             params_.circleRange);
    }
    scoreWidget();
    state_->showFeedback.set(score_bands::feedbackAllowed(
        params_.feedbackSize, score_bands::feedbackGiven(services_.preferences)));
    // The first signal shows scores and review at once. Converting the marks to lines comes after
    // it, with a second signal if there is text to display; with no lines `pa` keeps its previous
    // value.
    emit updated();
    std::vector<LineContentEntity> lines = AiPaperUtils::dyeWordPinConvertToLineContent(marks);
    if (!lines.empty()) {
        state_->pa = {std::move(lines)};
        emit updated();
    }
    if (UserUtil::user().duxueUserOrg > 0) {
        services_.tasks.start(_getTaskComment(paper.id));
    }
}

// Reports problems as an empty list instead of an exception, which is what lets init() fall back
// to the item's marks.
QCoro::Task<DyeWordPinList> PropositionSpeakingResultLogic::resultFileMarks(AiPaper paper) {
    const QString address = paper.wordResult.value_or(QString());
    if (address.isEmpty()) {
        co_return DyeWordPinList();
    }
    // The address comes with the paper: only a web address is fetched.
    if (!isHttpWebAddress(address)) {
        clog(
            QStringLiteral("PropositionSpeakingResultLogic: result file is no web address, "
                           "skipped"));
        co_return DyeWordPinList();
    }
    const QString text = co_await AiPaperUtils::getRawStringByUrl(address);
    if (text.isEmpty()) {
        co_return DyeWordPinList();
    }
    DyeWordPinList marks;
    try {
        const nlohmann::ordered_json file =
            BoundedJson::parse<nlohmann::ordered_json>(text.toStdString());
        // The tests run left to right, so `topic` is dereferenced only after it is known to point
        // at an entry. The exception thrown here is caught just below and ends in the same log
        // line as a parse error.
        const auto topic = file.is_object() ? file.find("topicResult") : file.end();
        if (!file.is_object() || topic == file.end() || !topic->is_array()) {
            throw std::runtime_error("no \"topicResult\" list");
        }
        // The file is taken whole or not at all: if the third of ten elements throws, the two
        // marks already read are dropped, because the handler returns a fresh empty list.
        for (const nlohmann::ordered_json& element : *topic) {
            auto pin = std::make_shared<DyeWordPin>(DyeWordPin::fromJsonOss(element));
            pin->sub = kPsrMarkSub;
            pin->paperId = paper.id;
            marks.push_back(std::move(pin));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("PropositionSpeakingResultLogic: unreadable result file: ") +
             QString::fromUtf8(error.what()));
        co_return DyeWordPinList();
    }
    co_return marks;
}

// Gives an empty list when the arguments brought no test subject, and skips null entries. The
// marks get the same `sub` and `paperId` as those from the file, so later steps need not know the
// source.
DyeWordPinList PropositionSpeakingResultLogic::itemMarks(const AiPaper& paper) const {
    DyeWordPinList marks;
    if (!state_->testSubject) {
        return marks;
    }
    for (const auto& given : state_->testSubject->dyeWordPins) {
        if (!given) {
            continue;
        }
        // A copy through the stored form, so the item keeps its own marks.
        auto pin = std::make_shared<DyeWordPin>(DyeWordPin::fromJson(given->toJson()));
        pin->sub = kPsrMarkSub;
        pin->paperId = paper.id;
        marks.push_back(std::move(pin));
    }
    return marks;
}

// Takes marks and paper by value because both are moved into the request, while init() goes on
// using its own copies after the wait.
QCoro::Task<void> PropositionSpeakingResultLogic::fillSubScores(DyeWordPinList marks,
                                                                AiPaper paper) {
    QPointer<PropositionSpeakingResultLogic> self(this);
    SpecialScoreRequest request{
        .aiPaper = std::move(paper),
        .dyeList = std::move(marks),
        .needAllSub = false,
        .completeCoefficient = completeCoefficientOf(globalProvider().read(onlineParamProvider))};
    SpecialScoreResult scores;
    try {
        auto pending = computeSpecialScore(services_.compute, std::move(request), UserUtil::user());
        scores = co_await std::move(pending);
    } catch (const std::exception& error) {
        // No sub scores: the cells stay hidden, the review counts them as 0.
        clog(QStringLiteral("PropositionSpeakingResultLogic: sub scores error: ") +
             QString::fromUtf8(error.what()));
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Written in a single assignment after the computation succeeded, so readers do not meet a mix
    // of old and new sub-scores.
    state_->aiPaperPhoneme6V = AiPaperPhoneme6V{.consonantScore = scores.syntheticAvgScores[0],
                                                .rhymeScore = scores.syntheticAvgScores[1],
                                                .toneScore = scores.syntheticAvgScores[2],
                                                .score4 = scores.syntheticAvgScores[3],
                                                .score5 = scores.syntheticAvgScores[3],
                                                .erRhymeScore = scores.erRhymeScore,
                                                .tone0Score = scores.tone0Score};
}

// Expects `marks` and the sub-scores to be in the state already. Speed level and tips are guarded
// separately, so a failure in one still lets the other and the review text be produced.
void PropositionSpeakingResultLogic::fillReview(const AiPaper& paper) {
    PropositionSpeakingResultState& s = *state_;
    // Stays 0 if the level cannot be worked out; both the label and the review then use level 0.
    int level = 0;
    try {
        level = PhonemeUtils::getSpeedLevel(paper.speed4, kPsrTopicPart,
                                            *TestEngineUtils::engineModel());
    } catch (const std::exception& error) {
        clog(QStringLiteral("PropositionSpeakingResultLogic: speed level error: ") +
             QString::fromUtf8(error.what()));
    }
    s.speedLevel = PhonemeUtils::getSpeedLabelByLevel(level);
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    try {
        s.tip = TopicUtils::getTipList(paper, topicCourseTestOP(remote),
                                       remote.topic_repeat_rate_level);
    } catch (const std::exception& error) {
        clog(QStringLiteral("PropositionSpeakingResultLogic: tips error: ") +
             QString::fromUtf8(error.what()));
    }
    // The content name wins; the article title is used only when that name is empty, and the title
    // may end up empty too.
    const QString title =
        !paper.contentName.isEmpty() ? paper.contentName : paper.articleTitle.value_or(QString());
    const AiPaperPhoneme6V& sub = s.aiPaperPhoneme6V;
    // Mean of the two sub-scores, with an absent one counted as 0: 80 and 90 give 85, while 80 and
    // a missing score give 40.
    const double syScore = (sub.consonantScore.value_or(0) + sub.rhymeScore.value_or(0)) / 2;
    s.evaluate = PhonemeUtils::getNormalExamResultReview(
        s.marks, level, paper.contentId.value_or(QString()), title, syScore,
        sub.toneScore.value_or(0), sub.erRhymeScore, sub.tone0Score);
}

// A score of 0 is treated like a missing one. After a first computation that failed, `score4` is
// absent and reads as 0, so a paper scored 85 still shows no cells.
bool PropositionSpeakingResultLogic::isShowScore() const {
    const PropositionSpeakingResultState& s = *state_;
    return score_bands::partScoresSwitchedOn(params_) && s.aiPaper && s.aiPaper->score != 0 &&
           s.aiPaperPhoneme6V.score4.value_or(0) != 0 && s.aiPaperPhoneme6V.score5.value_or(0) != 0;
}

// Clears the list before anything else, so repeated calls do not add duplicate cells and a page
// that may no longer show scores ends up with none. The cells appear in the order in which they
// are added.
void PropositionSpeakingResultLogic::scoreWidget() {
    PropositionSpeakingResultState& s = *state_;
    s.scoreWidgets.clear();
    if (!isShowScore()) {
        return;
    }
    // A switch that is not set counts as off. With the switch on, 87.26 is shown as "87.3" and a
    // missing score as "0.0"; the colour comes from the unrounded value, so it can differ from
    // what the printed number suggests near a band's edge.
    const auto addScore = [&](std::optional<bool> on, const QString& name,
                              std::optional<double> score) {
        if (on.value_or(false)) {
            const double value = score.value_or(0);
            s.scoreWidgets.push_back({name, dart::toStringAsFixed(value, 1), getColor(value)});
        }
    };
    const AiPaperPhoneme6V& sub = s.aiPaperPhoneme6V;
    addScore(params_.specialScoreConsonantSwitch, QStringLiteral("声母"), sub.consonantScore);
    addScore(params_.specialScoreRhymeSwitch, QStringLiteral("韵母"), sub.rhymeScore);
    addScore(params_.specialScoreToneSwitch, QStringLiteral("声调"), sub.toneScore);
    // `speedLevel` must have been set by fillReview() before this runs. Reading `aiPaper` without
    // a test is allowed here because isShowScore() has already made sure it is present.
    if (params_.specialScoreSpeedSwitch.value_or(false)) {
        // The label says how fast; the colour follows the speed's score against its target.
        s.scoreWidgets.push_back({QStringLiteral("语速"), s.speedLevel,
                                  getColor(PhonemeUtil::topicSpeedScore(s.aiPaper->speed4))});
    }
}

QColor PropositionSpeakingResultLogic::getColor(double score) const {
    return score_bands::scoreColor(params_.circleRange, score);
}

// Opens nothing while feedback is switched off, without a paper, or for a paper with no content
// id, since the rating is given for that id.
QCoro::Task<void> PropositionSpeakingResultLogic::feedback(QWidget* context) {
    const PropositionSpeakingResultState& s = *state_;
    if (!s.showFeedback.value() || !s.aiPaper) {
        co_return;
    }
    const QString contentId = s.aiPaper->contentId.value_or(QString());
    if (contentId.isEmpty()) {
        co_return;
    }
    QPointer<PropositionSpeakingResultLogic> self(this);
    QFuture<QVariant> sheet =
        ArticleVideoBottomReviewSheet::show(context, services_.preferences, contentId, false);
    const QVariant submitted = co_await sheet;
    // An invalid QVariant converts to false, so a sheet that ends without a result leaves the
    // count and the button as they were.
    if (!self || !submitted.toBool()) {
        co_return;
    }
    // Counts the new rating first and then compares the total with the allowed size, so the button
    // can disappear right after the rating that reaches the limit.
    state_->showFeedback.set(score_bands::feedbackAllowed(
        params_.feedbackSize,
        score_bands::countFeedback(services_.preferences, kFirstRatingCountsFrom)));
}

// No answer leaves the state alone. An answer without data clears an earlier comment and its flag,
// but updated() is sent only when there is a comment to show.
QCoro::Task<void> PropositionSpeakingResultLogic::_getTaskComment(QString scoreId) {
    clog(QStringLiteral("_getTaskComment start -----> ") + scoreId);
    QPointer<PropositionSpeakingResultLogic> self(this);
    const std::optional<ScoreCommentModel> answer =
        co_await TaskService::scoreComment(QStringLiteral("bcScoreId"), scoreId);
    if (!self || !answer) {
        co_return;
    }
    clog(QStringLiteral("_getTaskComment success  ") +
         (answer->data ? answer->data->toString() : QStringLiteral("null")));
    state_->hasComment = answer->data.has_value();
    state_->taskComment = answer->data;
    if (answer->data) {
        emit updated();
    }
}

// Chooses between two ways back. The mock exam's part is restarted only if the paper has that type
// and chapter index, content, data and marks all came with the arguments; otherwise pages are
// closed.
void PropositionSpeakingResultLogic::testAgain(QWidget* page) {
    const PropositionSpeakingResultState& s = *state_;
    if (s.aiPaper && s.aiPaper->type == kPsrSingleMockPartType && s.machineChapterIndex &&
        s.machineTestContent && s.machineTestData && s.machineDyeWordPinData) {
        MachineTestPageArgs test;
        test.articleTitle = s.machineArticleTitle;
        test.machineChapterIndex = *s.machineChapterIndex;
        test.machineDyeWordPinData = *s.machineDyeWordPinData;
        test.machineIsFastExam = s.machineIsFastExam;
        // 0 means that no task was given, so the field is left unset instead of passing on a task
        // with id 0.
        if (s.taskId != 0) {
            test.taskId = s.taskId;
        }
        test.machineTestContent = *s.machineTestContent;
        test.machineTestData = *s.machineTestData;
        test.isSingleTest = true;
        test.singleTextIndex = s.machineSingleTestIndex;
        // Replaces this page instead of stacking on it, so going back from the new test does not
        // return to the old result.
        ones().replace(
            MachineTestPageBuilder::pageOf(std::move(test), QStringLiteral("MachineTestPage")));
        return;
    }
    // Stays false when the page has no route or navigator, and then a single page is closed.
    bool recordBelow = false;
    if (const Route* route = Route::of(page); route && route->navigator()) {
        for (const Route* below : route->navigator()->routes()) {
            // A tab's navigator names its routes under the tab's prefix ("/tab0/exam/...").
            recordBelow = recordBelow || below->name().endsWith(PropositionSpeakingRoutes::kRecord);
        }
    }
    // With a record list among the routes two pages are closed: from start page, record list,
    // result, the user lands on the start page. Without one, only the result closes.
    if (recordBelow) {
        ones().back();
    }
    ones().back();
}
