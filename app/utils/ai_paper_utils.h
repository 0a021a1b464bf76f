#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

struct AiPaper;
struct NormalExamCourseContentEntity;
struct NormalExamCourseTeacherEntity;

// The kind of a course article's file; its name is the file's extension.
enum class ArticleUrlType { txt, mp3 };

// Paper, passage and content helpers shared by the exam, course and result flows.
class AiPaperUtils {
public:
    // How long one download attempt may take before it counts as a 408 answer.
    static constexpr std::chrono::seconds rawStringAttemptLimit{15};

    // The text at the address, decoded as UTF-8 whatever charset the answer names. A timeout
    // or a failure (no connection, a body that is no UTF-8) is tried again, up to `maxRetries`
    // attempts in all; another status, or the last attempt failing, gives the empty text.
    static QCoro::Task<QString> getRawStringByUrl(std::optional<QString> url, int maxRetries = 3);

    // base + "v<contentVersion2>/essay_<contentIndex>_0.<txt|mp3>".
    static QString getArticleUrl(const NormalExamCourseContentEntity& content, const QString& base,
                                 ArticleUrlType type);
    // The chosen video (audio) teacher of a course from the preferences; empty without a course.
    static QString getCourseTeacherId(const std::optional<QString>& courseId);
    static QString getCourseAudioTeacherId(const std::optional<QString>& courseId);
    // The stored teacher of the list, else its first; none for an empty list.
    static std::optional<NormalExamCourseTeacherEntity> getCurrentTeacher(
        const std::vector<NormalExamCourseTeacherEntity>& teachers,
        const std::optional<QString>& courseId);
    static std::optional<NormalExamCourseTeacherEntity> getCurrentAudioTeacher(
        const std::vector<NormalExamCourseTeacherEntity>& teachers,
        const std::optional<QString>& courseId);
    // The paper listed after the one the given paper's result file names (the lists run newest
    // first); the first paper when none is named, none when it is the last.
    static std::optional<AiPaper> getPreviousAiPaper(const std::vector<AiPaper>& papers,
                                                     const AiPaper& paper);
    // ".../result/kt_85_1234.json" -> "1234"; empty when the address does not end so.
    static QString extractFileId(const QString& url);

    // One tone-marked syllable in numbered form: "mǎ" -> "ma3", "lüè" -> "lve4", "de" -> "de0";
    // the empty syllable stays empty.
    static QString pinTone2num(const QString& syllable);
};
