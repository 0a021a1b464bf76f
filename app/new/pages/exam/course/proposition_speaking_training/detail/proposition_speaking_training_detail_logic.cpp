/*
 * Loads a topic's last score from the local database, directly, and its study guide from a web
 * address, in a coroutine. Both loads start in onReady and again in upContent when the topic
 * changes. Results go into the shared state: lastScore notifies its own listeners, while a new
 * guide or topic is announced by updated(). A counter makes a download that a newer call has
 * overtaken end without touching the state.
 */
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_logic.h"

#include <QPointer>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "entity/ai_paper.h"
#include "framework/get_extension.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "lib_webview/web_engine_controller.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"

PropositionSpeakingTrainingDetailLogic::PropositionSpeakingTrainingDetailLogic(
    const NormalExamServices& services,
    std::shared_ptr<PropositionSpeakingTrainingDetailState> state)
    : services_(services), state_(std::move(state)) {}

void PropositionSpeakingTrainingDetailLogic::onReady() {
    getLastAiPaper();
    services_.tasks.start(getData());
}

void PropositionSpeakingTrainingDetailLogic::getLastAiPaper() {
    const auto& content = state_->content;
    if (!content || content->contentId.isEmpty()) {
        return;
    }
    // A failed read is logged and goes no further, so the callers still go on to fetch the guide.
    try {
        const std::vector<AiPaper> papers =
            AiPaperDao(services_.database)
                .getNormalExamAiPaperByContentId(content->contentId, true);
        if (!papers.empty()) {
            state_->lastScore.set(papers.front().score);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getLastAiPaper failed: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> PropositionSpeakingTrainingDetailLogic::getData() {
    // Each call takes a new number, even one that finds no usable address. If call 1 is waiting
    // when call 2 raises the counter to 2, call 1 resumes, sees 1 against 2 and stops.
    const int generation = ++generation_;
    const QString address = state_->content ? state_->content->secretBookUrl : QString();
    // The address comes from the server: only a web address is fetched, its body is data.
    if (!isHttpWebAddress(address)) {
        co_return;
    }
    QPointer<PropositionSpeakingTrainingDetailLogic> self(this);
    auto download = AiPaperUtils::getRawStringByUrl(address, 1);
    const QString body = co_await std::move(download);
    // The controller may have been deleted during the wait, so self is tested before the member
    // generation_ is read.
    if (!self || generation != generation_) {
        co_return;
    }
    const auto json = BoundedJson::tryParse<nlohmann::ordered_json>(body.toStdString());
    if (!json.is_object()) {
        clog(QStringLiteral("secretBook: no JSON object at ") + address);
        co_return;
    }
    state_->secretBook = SecretBookModel::fromJson(json);
    emit updated();
}

void PropositionSpeakingTrainingDetailLogic::upContent(
    std::shared_ptr<CourseListDataChaptersContents> content) {
    state_->content = std::move(content);
    // Reset before the lookup, which leaves the score alone when it finds no paper; the former
    // topic's score would otherwise remain.
    state_->lastScore.set(0);
    getLastAiPaper();
    emit updated();
    services_.tasks.start(getData());
}

void PropositionSpeakingTrainingDetailLogic::openRecords() const {
    const QString contentId = state_->content ? state_->content->contentId : QString();
    GetExtension::toNamedAuto(PropositionSpeakingRoutes::kRecord,
                              QVariantMap{{QStringLiteral("contentId"), contentId}});
}
