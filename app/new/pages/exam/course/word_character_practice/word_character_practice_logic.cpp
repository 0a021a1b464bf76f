#include "new/pages/exam/course/word_character_practice/word_character_practice_logic.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QPointer>

#include <nlohmann/json.hpp>

#include "entity/test_subject.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "http/http_manager.h"
#include "lib_base/utils/bounded_json.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item_state.h"
#include "service/online_args/online_param_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/scoring_context.h"
#include "utils/string_utils.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/train_engine.h"
#include "utils/toast_utils.h"

namespace {

const QString kEvaluationFailed = QStringLiteral("评测失败，请重试");

bool isWebAddress(const QString& address) {
    return address.startsWith(QStringLiteral("http://")) ||
           address.startsWith(QStringLiteral("https://"));
}

// The result as a JSON object; none for an engine error or a text that is no object.
std::optional<nlohmann::json> resultObject(const EngineReply& reply) {
    if (reply.failed()) {
        return std::nullopt;
    }
    nlohmann::json parsed = BoundedJson::tryParse<nlohmann::json>(reply.json().toStdString());
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

WordCharacterPracticeLogic::WordCharacterPracticeLogic(
    std::shared_ptr<WordCharacterPracticeState> state, std::shared_ptr<TrainEngine> engine)
    : state_(std::move(state)), engine_(std::move(engine)) {}

QString WordCharacterPracticeLogic::recordingPath(int section) {
    return FileUtils::localRootPath() + QStringLiteral("articleTrain_") + QString::number(section) +
           QStringLiteral(".mp3");
}

QCoro::Task<> WordCharacterPracticeLogic::init() {
    const QString tag = QString::number(state_->index);
    if (const auto item = ControllerRegistry::instance().find<CoursesProneVideoItemState>(tag)) {
        state_->content = item->content;
    }
    const QString address = state_->content.txtUrl;
    if (!isWebAddress(address)) {
        co_return;
    }
    QPointer<WordCharacterPracticeLogic> self(this);
    QVRequestOptions options;
    options.url = address;
    options.showToastOnError = false;
    auto fetching = HttpManager::instance().getRequest<JsonValue>(QString(), std::move(options));
    const std::optional<JsonValue> body = co_await std::move(fetching);
    if (!self) {
        co_return;
    }
    if (body && body->json().is_string()) {
        applyText(QString::fromStdString(body->json().get<std::string>()));
    }
    emit updated();
}

void WordCharacterPracticeLogic::applyText(const QString& text) {
    state_->resultString = TextUtil::parseTimedTextToMap(text);
    state_->testString = StringUtils::processSubtitleBySegment(text);
    for (const auto& [key, words] : state_->resultString) {
        DyeWordPinList pins;
        for (const WordPinyin& word : words) {
            auto pin = std::make_shared<DyeWordPin>();
            pin->word = word.word;
            pin->pinyin = QString(word.pinyin).replace(u' ', u',');
            pins.push_back(std::move(pin));
        }
        auto known = std::find_if(state_->resultMap.begin(), state_->resultMap.end(),
                                  [&key](const auto& entry) { return entry.first == key; });
        if (known != state_->resultMap.end()) {
            known->second = std::move(pins);
        } else {
            state_->resultMap.emplace_back(key, std::move(pins));
        }
    }
    state_->durationMap = TextUtil::convertListToMap(TextUtil::extractTimestampsAsDuration(text));
}

QString WordCharacterPracticeLogic::getRefText() const {
    const int page = state_->pageIndex.value();
    if (page < 0 || page >= int(state_->testString.size())) {
        return {};
    }
    return state_->testString[size_t(page)].second;
}

std::optional<WordCharacterPracticeState::Span> WordCharacterPracticeLogic::getDurationList()
    const {
    const auto found = state_->durationMap.constFind(state_->pageIndex.value());
    if (found == state_->durationMap.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

void WordCharacterPracticeLogic::playStandard() {
    if (const auto span = getDurationList()) {
        state_->controller.playAudioPath(span->second.count(), state_->content.mp4Url,
                                         span->first.count());
    }
}

QCoro::Task<bool> WordCharacterPracticeLogic::startRecording() {
    QPointer<WordCharacterPracticeLogic> self(this);
    QString path;
    try {
        path = recordingPath(state_->pageIndex.value());
    } catch (const std::exception& error) {
        clog(QStringLiteral("word practice has no recording folder: ") +
             QString::fromUtf8(error.what()));
        co_return false;
    }
    auto starting = engine_->startRecordChecked(getRefText(), path, 1);
    const bool started = co_await std::move(starting);
    if (self) {
        recording_ = started;
    }
    co_return started;
}

QCoro::Task<> WordCharacterPracticeLogic::stopRecording() {
    const bool online = globalProvider().read(onlineParamProvider).KT_test_online.value_or(false);
    // The start made sure the folder is known. The path is named and the task started before
    // the await: GCC 12 destroys a temporary built inside the co_await expression twice.
    QString path = online ? QString() : recordingPath(state_->pageIndex.value());
    auto evaluating = setRecordPath(std::move(path));
    co_await std::move(evaluating);
}

QCoro::Task<> WordCharacterPracticeLogic::restoreRecording() {
    if (!recording_) {
        co_return;
    }
    recording_ = false;
    try {
        co_await engine_->stopRecord();
    } catch (const std::exception& error) {
        clog(QStringLiteral("word practice restore stopRecord error: ") +
             QString::fromUtf8(error.what()));
    }
}

double WordCharacterPracticeLogic::volume() const {
    const double level = std::log(engine_->getVolumeValue() + 1) / std::log(10000.0);
    return std::clamp(level, 0.0, 1.0) * 3;
}

QCoro::Task<> WordCharacterPracticeLogic::setRecordPath(QString path) {
    QPointer<WordCharacterPracticeLogic> self(this);
    // The marks belong to the section that was recorded, even when the pages moved meanwhile.
    const int section = state_->pageIndex.value();
    recording_ = false;
    EngineReply reply;
    try {
        reply = co_await engine_->stopRecord();
    } catch (const std::exception& error) {
        clog(QStringLiteral("word practice stopRecord error: ") + QString::fromUtf8(error.what()));
        reply = EngineReply::read(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    const bool empty = reply.text().isEmpty() || reply.text() == u"null";
    const std::optional<nlohmann::json> object = empty ? std::nullopt : resultObject(reply);
    if (!empty && !object) {
        clog(QStringLiteral("word practice evaluation failed: ") + reply.text().left(200));
        toastUtils().show(kEvaluationFailed);
        resetSection(section);
        co_return;
    }
    if (path.isEmpty() && object) {
        path = QString::fromStdString(object->value("audioUrl", std::string()));
    }
    state_->mergedFilePath[section] = path;
    const bool shown = state_->pageIndex.value() == section;
    if (shown) {
        state_->controller.setRecordPath(path);
        state_->showTip.set(true);
    }
    if (section >= int(state_->resultMap.size())) {
        co_return;
    }
    DyeWordPinList pins = state_->resultMap[size_t(section)].second;
    try {
        const ScoringContext scoring = ScoringContext::current();
        std::vector<TestChar> chars = EvaluationRun::scoredChars(reply, *scoring.engine);
        TestSubjectSetup setup;
        setup.encode = 100;
        setup.type = 1;
        setup.count = 1;
        setup.amountPerPar = 0;
        setup.auFormat = QStringLiteral("mp3");
        setup.dwps = pins;
        TestSubject subject(setup);
        subject.score = subject.overSub(chars, scoring.inputs(), std::nullopt, scoring.switches());
        state_->articleLines[section] =
            AiPaperUtils::dyeWordPinConvertToLineContent(subject.dyeWordPins);
    } catch (const std::exception& error) {
        clog(QStringLiteral("word practice marking error: ") + QString::fromUtf8(error.what()));
        toastUtils().show(kEvaluationFailed);
        resetSection(section);
        co_return;
    }
    emit pageViewUpdated();
}

void WordCharacterPracticeLogic::resetSection(int section) {
    state_->mergedFilePath.remove(section);
    state_->articleLines.remove(section);
    if (state_->pageIndex.value() == section) {
        state_->controller.setRecordPath(QString());
        state_->showTip.set(false);
    }
    emit pageViewUpdated();
}

void WordCharacterPracticeLogic::pageChanged(int page) {
    state_->pageIndex.set(page);
    state_->controller.restore();
    state_->controller.setRecordPath(state_->mergedFilePath.value(page));
    state_->showTip.set(state_->mergedFilePath.contains(page));
}

QCoro::Task<> WordCharacterPracticeLogic::clean() {
    state_->showTip.set(false);
    state_->pageIndex.set(0);
    state_->mergedFilePath.clear();
    state_->articleLines.clear();
    emit pageViewUpdated();
    state_->controller.restore();
    state_->controller.setRecordPath(QString());
    co_return;
}
