/*
 * Loads the timed text of a video, splits it into sections and drives playing, recording and
 * clearing for the section shown. init() fetches the text and applyText() turns it into the
 * state's lookups, which the other methods read by pageIndex. A recording opened by
 * startRecording() ends either in stopRecording(), which hands a path to setRecordPath() for
 * marking, or in restoreRecording(), which drops it. Coroutines that touch members after an await
 * first check a QPointer, because the object may be gone by then.
 */
#include "new/pages/exam/course/word_character_practice/word_character_practice_logic.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include <QPointer>

#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "http/http_manager.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item_state.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/string_utils.h"
#include "utils/test/train_engine.h"

namespace {

bool isWebAddress(const QString& address) {
    return address.startsWith(QStringLiteral("http://")) ||
           address.startsWith(QStringLiteral("https://"));
}

}  // namespace

WordCharacterPracticeLogic::WordCharacterPracticeLogic(
    std::shared_ptr<WordCharacterPracticeState> state, EvaluationRun evaluation,
    const SpUtil& preferences)
    : state_(std::move(state)), evaluation_(std::move(evaluation)), preferences_(preferences) {}

// Section 2 gives "articleTrain_2.mp3" under the root. The name depends on the section alone, so a
// second take of a section uses the same path as the first.
QString WordCharacterPracticeLogic::recordingPath(int section) {
    return FileUtils::localRootPath() + QStringLiteral("articleTrain_") + QString::number(section) +
           QStringLiteral(".mp3");
}

QCoro::Task<> WordCharacterPracticeLogic::init() {
    const QString tag = QString::number(state_->index);
    // With no item registered under the tag, the content already in the state is used.
    if (const auto item = ControllerRegistry::instance().find<CoursesProneVideoItemState>(tag)) {
        state_->content = item->content;
    }
    const QString address = state_->content.txtUrl;
    // Ends without a request and without updated(), leaving the sections as they are.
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
    // Only a JSON string is taken as timed text. A missing body or another JSON type leaves the
    // sections alone, but updated() is still emitted below.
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
            // "ni hao" becomes "ni,hao". The replacement works on a copy, so resultString keeps
            // its spaces.
            pin->pinyin = QString(word.pinyin).replace(u' ', u',');
            pins.push_back(std::move(pin));
        }
        // The position in resultMap is the section number, so a known key is overwritten in place
        // and keeps its number, while a new key goes to the end.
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
    // The check has to come before the cast: a page of -1 would turn into a huge size_t. With no
    // sections loaded, page 0 also ends here with an empty text.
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
        // The end of the span goes first and its start last, both in milliseconds. Without a span
        // nothing plays.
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
    auto starting = evaluation_.engine()->startRecordChecked(getRefText(), path, 1);
    const bool started = co_await std::move(starting);
    // The flag is a member and is written only while the object lives; `started` belongs to the
    // coroutine and can be returned either way.
    if (self) {
        recording_ = started;
    }
    co_return started;
}

QCoro::Task<> WordCharacterPracticeLogic::stopRecording() {
    // An unset flag counts as offline. Online the path stays empty, which makes
    // RecordingSteps::answered() take the address from the engine's reply.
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
    // Cleared before the await, so a second call made while the stop is pending returns at the
    // check above.
    recording_ = false;
    try {
        co_await evaluation_.engine()->stopRecord();
    } catch (const std::exception& error) {
        clog(QStringLiteral("word practice restore stopRecord error: ") +
             QString::fromUtf8(error.what()));
    }
}

// Maps the engine's value to 0..3 on a logarithmic scale: 0 gives 0, 99 gives log(100)/log(10000)
// = 0.5 and so 1.5, and 9999 or more gives 3.
double WordCharacterPracticeLogic::volume() const {
    const double level = std::log(evaluation_.engine()->getVolumeValue() + 1) / std::log(10000.0);
    return std::clamp(level, 0.0, 1.0) * 3;
}

void WordCharacterPracticeLogic::resetSection(int section) {
    state_->mergedFilePath.remove(section);
    state_->articleLines.remove(section);
    // The controller and the tip belong to the page shown, so they change only if that is still
    // the section being reset.
    if (state_->pageIndex.value() == section) {
        state_->controller.setRecordPath(QString());
        state_->showTip.set(false);
    }
    emit pageViewUpdated();
}

void WordCharacterPracticeLogic::pageChanged(int page) {
    state_->pageIndex.set(page);
    state_->controller.restore();
    // A section without a recording yields an empty path, which replaces the path of the page just
    // left.
    state_->controller.setRecordPath(state_->mergedFilePath.value(page));
    state_->showTip.set(state_->mergedFilePath.contains(page));
}

// The sections, their reference texts and time spans stay, so practice can start again without
// loading the text.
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
