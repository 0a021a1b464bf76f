/*
 * Downloads texts with retries, builds article addresses, and picks the current teacher or the
 * previous paper from a list. getRawStringByUrl drives fetchRawString in a loop: an exception or a
 * 408 leads to another attempt, while other outcomes end the loop. The teacher getters read an id
 * stored per course and pass it to chosenTeacher, which falls back to the first teacher.
 * getPreviousAiPaper finds its place in the list through the id that extractFileId cuts from a
 * result address.
 */
#include "utils/ai_paper_utils.h"

#include <memory>
#include <stdexcept>

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>

#include "entity/ai_paper.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "framework/delay_scheduler.h"
#include "lib_base/utils/sp_util.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/plain_http_client.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

constexpr int kRawStringTimeoutStatus = 408;

}  // namespace

QCoro::Task<RawStringAnswer> AiPaperUtils::fetchRawString(QString address) {
    const QUrl url(address);
    // The reply is owned across the suspension below and released with deleteLater, because the
    // coroutine may resume from inside one of the reply's own signals, where deleting it directly
    // would destroy an object still in use.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        plainHttpClient().get(plainHttpRequest(url)),
        [](QNetworkReply* finished) { finished->deleteLater(); });
    // Shared with the timer's callback, which may run after this coroutine's frame is gone.
    const auto timedOut = std::make_shared<bool>(false);
    DelayScheduler::system().schedule(AiPaperUtils::rawStringAttemptLimit, reply.get(),
                                      [timedOut, watched = QPointer<QNetworkReply>(reply.get())] {
                                          // The QPointer is null once the reply is deleted, and a
                                          // finished reply is left alone, so a late timer changes
                                          // nothing.
                                          if (watched && !watched->isFinished()) {
                                              *timedOut = true;
                                              // The flag must be set before this call: abort emits
                                              // finished, which can resume the coroutine and have
                                              // it read the flag at once.
                                              watched->abort();
                                          }
                                      });
    co_await reply.get();
    // Checked before the status, so that an aborted request is reported as a timeout and not
    // thrown as a connection failure.
    if (*timedOut) {
        co_return RawStringAnswer{kRawStringTimeoutStatus, {}};
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status no HTTP answer came at all. An answer such as 404 does have one and is
    // returned, not thrown.
    if (!status.isValid()) {
        throw std::runtime_error(reply->errorString().toStdString());
    }
    co_return RawStringAnswer{status.toInt(), reply->readAll()};
}

namespace {

QString storedCourseTeacher(const SpUtil& preferences, const QString& keyPrefix,
                            const std::optional<QString>& courseId) {
    if (!courseId || courseId->isEmpty()) {
        return QString();
    }
    // The key joins prefix and course, for example "currentTeacherId_12" for course "12".
    return preferences.getString(keyPrefix + u'_' + *courseId);
}

std::optional<NormalExamCourseTeacherEntity> chosenTeacher(
    const std::vector<NormalExamCourseTeacherEntity>& teachers, const QString& storedId) {
    if (teachers.empty()) {
        return std::nullopt;
    }
    // A stored id matters only when there is a choice; one that matches no teacher in the list
    // falls through to the first.
    if (teachers.size() > 1 && !storedId.isEmpty()) {
        for (const auto& teacher : teachers) {
            if (teacher.teacherId == storedId) {
                return teacher;
            }
        }
    }
    return teachers.front();
}

}  // namespace

// maxRetries counts the first attempt too, and zero or less makes no request. Attempts follow each
// other without a pause, so with the defaults an address that never answers takes about 3 * 15 =
// 45 seconds.
QCoro::Task<QString> AiPaperUtils::getRawStringByUrl(std::optional<QString> url, int maxRetries) {
    if (!url || url->isEmpty()) {
        co_return QString();
    }
    const QString address = *url;
    const QString attempts = QString::number(maxRetries);
    for (int attempt = 1; attempt <= maxRetries; ++attempt) {
        const bool last = attempt == maxRetries;
        QString failure;
        try {
            const RawStringAnswer answer = co_await fetchRawString(address);
            if (answer.status == 200) {
                // Decoding stands inside the try, so an exception from it counts as a failed
                // attempt, like a lost connection.
                co_return common_utils::parseUtf8(answer.body);
            }
            // A 408 sent by the server is treated like the local timeout and tried again; a status
            // such as 404 ends the loop on the first attempt.
            if (answer.status != kRawStringTimeoutStatus || last) {
                clog(QStringLiteral("getRawStringByUrl error: Failed to load text, url:") +
                     address + QStringLiteral(", statusCode: ") + QString::number(answer.status));
                co_return QString();
            }
            clog(QStringLiteral("getRawStringByUrl timeout (attempt ") + QString::number(attempt) +
                 u'/' + attempts + QStringLiteral("), retrying... url:") + address);
            continue;
        } catch (const std::exception& error) {
            // Copied out because the exception's text does not outlive the handler.
            failure = QString::fromUtf8(error.what());
        }
        if (last) {
            clog(QStringLiteral("getRawStringByUrl exception: ") + failure +
                 QStringLiteral(", url:") + address);
            co_return QString();
        }
        clog(QStringLiteral("getRawStringByUrl exception (attempt ") + QString::number(attempt) +
             u'/' + attempts + QStringLiteral("): ") + failure + QStringLiteral(", retrying..."));
    }
    co_return QString();
}

QString AiPaperUtils::getArticleUrl(const NormalExamCourseContentEntity& content,
                                    const QString& base, ArticleUrlType type) {
    // A missing number is spelled "null" in the address: version 3 without an index gives
    // "v3/essay_null_0.mp3".
    const auto number = [](const std::optional<int64_t>& value) {
        return value ? QString::number(*value) : QStringLiteral("null");
    };
    return base + u'v' + number(content.contentVersion2) + QStringLiteral("/essay_") +
           number(content.contentIndex) + QStringLiteral("_0.") +
           (type == ArticleUrlType::txt ? QStringLiteral("txt") : QStringLiteral("mp3"));
}

QString AiPaperUtils::getCourseTeacherId(const SpUtil& preferences,
                                         const std::optional<QString>& courseId) {
    return storedCourseTeacher(preferences, QStringLiteral("currentTeacherId"), courseId);
}

QString AiPaperUtils::getCourseAudioTeacherId(const SpUtil& preferences,
                                              const std::optional<QString>& courseId) {
    return storedCourseTeacher(preferences, QStringLiteral("currentAudioTeacherId"), courseId);
}

std::optional<NormalExamCourseTeacherEntity> AiPaperUtils::getCurrentTeacher(
    const SpUtil& preferences, const std::vector<NormalExamCourseTeacherEntity>& teachers,
    const std::optional<QString>& courseId) {
    // The preferences are not read for an empty list, which has no teacher to match.
    return chosenTeacher(teachers,
                         teachers.empty() ? QString() : getCourseTeacherId(preferences, courseId));
}

std::optional<NormalExamCourseTeacherEntity> AiPaperUtils::getCurrentAudioTeacher(
    const SpUtil& preferences, const std::vector<NormalExamCourseTeacherEntity>& teachers,
    const std::optional<QString>& courseId) {
    return chosenTeacher(
        teachers, teachers.empty() ? QString() : getCourseAudioTeacherId(preferences, courseId));
}

QString AiPaperUtils::extractFileId(const QString& url) {
    // Only the first two underscores of the file name separate parts, so "kt_85_12_34.json" gives
    // "12_34". Anything after ".json", such as a query, prevents a match.
    static const QRegularExpression resultFile(QStringLiteral(".*/[^_/]+_[^_/]+_([^/]+)\\.json$"));
    const auto match = resultFile.match(url);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<AiPaper> AiPaperUtils::getPreviousAiPaper(const std::vector<AiPaper>& papers,
                                                        const AiPaper& paper) {
    if (papers.empty()) {
        return std::nullopt;
    }
    // A paper without a word result gives an empty id.
    const QString id = extractFileId(paper.wordResult.value_or(QString()));
    for (std::size_t i = 0; i < papers.size(); ++i) {
        if (papers[i].id == id) {
            if (i + 1 == papers.size()) {
                return std::nullopt;
            }
            // For papers 9, 7, 4 a result file naming 7 gives 4, one naming 4 gives none, and one
            // naming an id not in the list gives 9.
            return papers[i + 1];
        }
    }
    return papers.front();
}

QString AiPaperUtils::pinTone2num(const QString& syllable) {
    return PhonemeUtils::pinTone2num(syllable);
}
