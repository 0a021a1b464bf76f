/*
 * Loads a stored course result in two steps and prepares what its page shows. loadResult fetches
 * the result and initData derives speed label, ring colours and feedback switch from it;
 * loadWordResult then fetches the word details from the address in that result, and the part
 * scores are worked out last. All steps write to one shared state and emit updated, with an empty
 * name for general changes and a named part for the word details and scores. After a wait, the
 * code checks that the controller still exists before it touches the state.
 */
#include "new/pages/mine/record/regular_course_result/regular_course_result_logic.h"

#include <exception>

#include <QPointer>
#include <QVariantMap>

#include <QCoroFuture>

#include <nlohmann/json.hpp>

#include "entity/kt_online_param_model.h"
#include "entity/scoring_param_snapshot.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "http/http_manager.h"
#include "lib_webview/web_engine_controller.h"
#include "new/component/score_report/score_bands.h"
#include "new/utils/phoneme_util.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "page/windows/shell_services.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"

RegularCourseResultLogic::RegularCourseResultLogic(
    const ShellServices& services, std::shared_ptr<RegularCourseResultState> state,
    OnlineParametersPropositionSpeakingResultModel params, const RandomSource& chance)
    : services_(services), state_(std::move(state)), params_(std::move(params)), chance_(chance) {}

void RegularCourseResultLogic::onArguments(const QVariant& arguments) {
    const QVariantMap map = arguments.toMap();
    const QVariant id = map.value(QStringLiteral("id"));
    // A refused argument leaves the identifier as it was. onReady starts the load regardless, so
    // an identifier that is still empty ends in the error view and not in a request.
    if (arguments.typeId() != QMetaType::QVariantMap || id.typeId() != QMetaType::QString) {
        clog(QStringLiteral("RegularCourseResultLogic: the arguments carry no text \"id\""));
        return;
    }
    state_->id = id.toString();
}

void RegularCourseResultLogic::onReady() {
    services_.tasks.start(loadResult());
}

QCoro::Task<void> RegularCourseResultLogic::loadResult() {
    if (state_->id.isEmpty()) {
        state_->load = RegularCourseResultLoad::failed;
        emit updated(QString());
        co_return;
    }
    state_->load = RegularCourseResultLoad::loading;
    emit updated(QString());
    // The controller can be destroyed while the request runs. The guarded pointer then reads null,
    // and the task ends without touching a member.
    QPointer<RegularCourseResultLogic> self(this);
    std::optional<TestResultModel> answer;
    QVRequestOptions options;
    options.data = [id = state_->id](DataBuild& data) {
        data.put(QStringLiteral("id"), id.toStdString());
    };
    QVSuccess<TestResultModel> success;
    // The callback writes to a local of this coroutine, which stays alive while the request is
    // awaited. A failure leaves it empty, and that is how the code below recognises one.
    success.onSuccess = [&answer](const TestResultModel& model) { answer = model; };
    auto pending = services_.http.getRequest<TestResultModel>(
        QStringLiteral("nuvoPay/scores/baseCourse/getOne.do"), std::move(options),
        std::move(success));
    co_await std::move(pending);
    if (!self) {
        co_return;
    }
    // A failed request or an envelope without a result: the error view, not a spinner forever.
    if (!answer || !answer->data) {
        state_->load = RegularCourseResultLoad::failed;
        emit updated(QString());
        co_return;
    }
    auto filling = initData(answer->data);
    co_await std::move(filling);
}

// The data is taken by value, so the coroutine owns it across the wait for the word details.
QCoro::Task<void> RegularCourseResultLogic::initData(std::optional<TestResultData> data) {
    if (!data) {
        co_return;
    }
    RegularCourseResultState& state = *state_;
    state.result = data;
    // The result counts as loaded before the word details arrive, so the page can show the score
    // while they are fetched. If that second fetch fails, this state stays and only the details
    // are missing.
    state.load = RegularCourseResultLoad::loaded;
    const ScoringParamSnapshot::Sets sets = scoringParamSnapshot().current();
    state.speedLevel =
        PhonemeUtils::getSpeedLabelByLevel(PhonemeUtil::getSpeedLevel(data->speed4, *sets.engine));
    state.showFeedback.set(score_bands::feedbackAllowed(
        params_.feedbackSize, score_bands::feedbackGiven(services_.preferences)));
    state.colors = score_bands::ringColors(params_.circleRange, data->score);
    // The figure depends on a random source, so one already present is kept; a second load would
    // otherwise show a different number for the same result.
    if (!state.numberOfDefeatedPlayers) {
        state.numberOfDefeatedPlayers = TestUtils::defeatNum(data->score, chance_);
    }
    // Emitted once all the derived values are set, and before the slower fetch below.
    emit updated(QString());
    if (!data->wordResult.isEmpty()) {
        auto loading = loadWordResult(data->wordResult);
        co_await std::move(loading);
    }
}

// Each failure here ends quietly or with a log line: the main result stays on show, and neither
// word details nor part scores are replaced. The address is a copy, so it is still valid for the
// log after the wait.
QCoro::Task<void> RegularCourseResultLogic::loadWordResult(QString address) {
    // The address comes from the server: only a full http(s) address is fetched.
    if (!isHttpWebAddress(address)) {
        clog(QStringLiteral("RegularCourseResultLogic: result file refused, not an http(s) "
                            "address: ") +
             address);
        co_return;
    }
    QPointer<RegularCourseResultLogic> self(this);
    auto fetching = AiPaperUtils::getRawStringByUrl(address);
    const QString text = co_await std::move(fetching);
    // An empty text means there is nothing to parse, and it is not logged here.
    if (!self || text.isEmpty()) {
        co_return;
    }
    try {
        const nlohmann::ordered_json json =
            BoundedJson::parse<nlohmann::ordered_json>(text.toStdString());
        if (!json.is_object()) {
            // Caught just below, so valid JSON of the wrong shape, such as a list, is logged like
            // unreadable text.
            throw std::runtime_error("not a JSON object");
        }
        // Assigned only after the whole conversion has succeeded; an exception leaves the earlier
        // value in place.
        state_->wordResult = TestWordResultModel::fromJson(json);
    } catch (const std::exception& error) {
        clog(QStringLiteral("RegularCourseResultLogic: unreadable result file ") + address +
             QStringLiteral(": ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // The listeners of the word part are told first. Those of the score part are told only after
    // the list has been refilled, so they do not draw the old one.
    emit updated(QStringLiteral("word"));
    getMotherOfPhonology();
    emit updated(QStringLiteral("scoreWidgets"));
}

// Part scores need the switch, a result and a total other than zero; a total of 0 hides them even
// when the switch is on.
bool RegularCourseResultLogic::isShowScore() const {
    return score_bands::partScoresSwitchedOn(params_) && state_->result &&
           state_->result->score != 0;
}

void RegularCourseResultLogic::getMotherOfPhonology() {
    RegularCourseResultState& state = *state_;
    // A refill replaces the items; it never appends to an earlier fill.
    state.scoreWidgets.clear();
    // Returning after the clear leaves an empty list, so scores from an earlier fill do not stay
    // when they should no longer be shown. Past this point both the word details and the result
    // are known to exist.
    if (!state.wordResult || !isShowScore()) {
        return;
    }
    const QMap<QString, double> averages = PhonemeUtil::calculatePhonemeScores(*state.wordResult);
    // A switch that is not set counts as off. A key without an average reads as 0 and is still
    // listed, as "0.0"; an average of 87.26 is listed as "87.3". The colour is chosen from the
    // unrounded value, so near a band's edge it can differ from what the rounded text suggests.
    const auto addAverage = [&](std::optional<bool> on, const QString& name, const QString& key) {
        if (on.value_or(false)) {
            const double value = averages.value(key);
            state.scoreWidgets.push_back({name, dart::toStringAsFixed(value, 1), getColor(value)});
        }
    };
    addAverage(params_.specialScoreConsonantSwitch, QStringLiteral("声母"),
               QStringLiteral("consonant"));
    addAverage(params_.specialScoreRhymeSwitch, QStringLiteral("韵母"), QStringLiteral("rhyme"));
    addAverage(params_.specialScoreToneSwitch, QStringLiteral("声调"), QStringLiteral("tone"));
    // Speed is listed with its label as text, while its colour comes from a computed speed score.
    // The label was set in initData, which therefore has to run before this.
    if (params_.specialScoreSpeedSwitch.value_or(false)) {
        state.scoreWidgets.push_back({QStringLiteral("语速"), state.speedLevel,
                                      getColor(PhonemeUtil::calculateSpeedScore(*state.result))});
    }
}

// Uses the same ranges as the ring, so the part scores and the total follow one set of bands.
QColor RegularCourseResultLogic::getColor(double score) const {
    return score_bands::scoreColor(params_.circleRange, score);
}

QCoro::Task<void> RegularCourseResultLogic::feedback(QWidget* context) {
    // The switch is read again at the click, so a call made after feedback has been turned off
    // opens no sheet.
    if (!state_->showFeedback.value() || !state_->result) {
        co_return;
    }
    QPointer<RegularCourseResultLogic> self(this);
    QFuture<QVariant> sheet = ArticleVideoBottomReviewSheet::show(context, services_.preferences,
                                                                  state_->result->contentId, false);
    const QVariant submitted = co_await sheet;
    // A sheet closed without a true answer changes nothing: no feedback is counted and the switch
    // stays on.
    if (!self || !submitted.toBool()) {
        co_return;
    }
    // countFeedback is called only after a submission, and its result takes the place of the
    // figure initData used. The switch goes off as soon as that result no longer passes the limit
    // in the parameters.
    state_->showFeedback.set(score_bands::feedbackAllowed(
        params_.feedbackSize, score_bands::countFeedback(services_.preferences)));
}
