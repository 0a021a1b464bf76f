#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include "utils/article_paragraphs.h"

struct AiPaper;
struct ScoringContext;
struct ScoringInputs;
struct Subtitle;
class SpUtil;
struct NormalExamCourseContentEntity;
struct NormalExamCourseTeacherEntity;

// The kind of a course article's file; its name is the file's extension.
enum class ArticleUrlType { txt, mp3 };

// What one GET of a text answered.
struct RawStringAnswer {
    int status = 0;
    QByteArray body;
};

// One paper's part of a paper file: the whole array of that part ("test_machine_words",
// "test_machine_terms" or "test_machine_articles"), the paper's position in it (past the end
// means the last) and how many units to turn into marks (-1 for all).
struct PaperItemArgs {
    int64_t index = 0;
    int64_t count = -1;
    QStringList items;
};

// Paper, passage and content helpers shared by the exam, course and result flows. The mark and
// paragraph builders are pure functions of their arguments and may run on a worker.
class AiPaperUtils {
public:
    // How long one download attempt may take before it counts as a 408 answer.
    static constexpr std::chrono::seconds rawStringAttemptLimit{15};

    // The text at the address, decoded as UTF-8 whatever charset the answer names. A timeout
    // or a failure (no connection, a body that is no UTF-8) is tried again, up to `maxRetries`
    // attempts in all; another status, or the last attempt failing, gives the empty text.
    static QCoro::Task<QString> getRawStringByUrl(std::optional<QString> url, int maxRetries = 3);
    // One GET on the plain client: its status and body. A connection failure throws; no answer
    // within the attempt limit counts as a 408 with an empty body.
    static QCoro::Task<RawStringAnswer> fetchRawString(QString url);

    // base + "v<contentVersion2>/essay_<contentIndex>_0.<txt|mp3>".
    static QString getArticleUrl(const NormalExamCourseContentEntity& content, const QString& base,
                                 ArticleUrlType type);
    // The chosen video (audio) teacher of a course from the preferences; empty without a course.
    static QString getCourseTeacherId(const SpUtil& preferences,
                                      const std::optional<QString>& courseId);
    static QString getCourseAudioTeacherId(const SpUtil& preferences,
                                           const std::optional<QString>& courseId);
    // The stored teacher of the list, else its first; none for an empty list.
    static std::optional<NormalExamCourseTeacherEntity> getCurrentTeacher(
        const SpUtil& preferences, const std::vector<NormalExamCourseTeacherEntity>& teachers,
        const std::optional<QString>& courseId);
    static std::optional<NormalExamCourseTeacherEntity> getCurrentAudioTeacher(
        const SpUtil& preferences, const std::vector<NormalExamCourseTeacherEntity>& teachers,
        const std::optional<QString>& courseId);
    // The paper listed after the one the given paper's result file names (the lists run newest
    // first); the first paper when none is named, none when it is the last.
    static std::optional<AiPaper> getPreviousAiPaper(const std::vector<AiPaper>& papers,
                                                     const AiPaper& paper);
    // ".../result/kt_85_1234.json" -> "1234"; empty when the address does not end so.
    static QString extractFileId(const QString& url);

    // The marks of one paper's characters part (字{1}(zì) ..., braces on every unit or none),
    // terms part (词语{1}(cí,yǔ) ...) and passage ("#", "*" first, then characters, punctuation
    // runs and paragraph marks). Throw std::invalid_argument for an empty items list, a
    // negative index, a unit without its "{" or "}" or a "(" without a later ")".
    static DyeWordPinList get24DyeWordPins(const PaperItemArgs& args);
    static DyeWordPinList get24DyeTermPins(const PaperItemArgs& args);
    static DyeWordPinList get24DyeArticlePins(const PaperItemArgs& args);
    // The paper's raw passage, unchanged.
    static QString get24ArticleRawString(const PaperItemArgs& args);
    // Lines split at the paragraph marks (a word holding "#"): the text before the "#" ends
    // a line, or with `splitParagraphFromFirst` off, the text after it starts the next.
    static std::vector<LineContentEntity> dyeWordPinConvertToLineContent(
        const DyeWordPinList& marks, bool splitParagraphFromFirst = true);
    // Paragraphs of one line each, split at the marks "#".
    static ArticleParagraphs dyeWordPinConvertToParagraphs(const DyeWordPinList& marks);

    // Paragraphs (split at "#*") of timed lines (each starting at a "[mm:ss.cc]" or
    // "[mm:ss.cc@mm:ss.cc]" stamp) of marks, from annotated raw text. Throws
    // std::invalid_argument for a "(" without ")", a "「" without "」" or a "]" before "[".
    static ArticleParagraphs getArticleParagraphsByRawString(const QString& rawText);
    // The same for text whose non-empty lines are the paragraphs.
    static ArticleParagraphs getArticleParagraphsByLineBreak(const QString& text);
    // New paragraphs and lines, over the same marks (whose word and pinyin get trimmed), up to
    // the first "/" mark; a passage (content type 2) ends with a "....." mark.
    static ArticleParagraphs copyParagraphsWith400Words(const ArticleParagraphs& paragraphs,
                                                        int64_t contentType);
    // Up to the first mark after the end mark by which both a "//" and a full stop have come;
    // everything without an end mark.
    static ArticleParagraphs copyParagraphsWith400MoreWords(const ArticleParagraphs& paragraphs);

    // The timed lines "[h:m:s.f-h:m:s.f]text" of a compare lesson, in order; other lines are
    // skipped. Fractions below a millisecond are cut.
    static std::vector<Subtitle> getCompareVideoSubtitle(const QStringList& lines);

    // One tone-marked syllable in numbered form: "mǎ" -> "ma3", "lüè" -> "lve4", "de" -> "de0";
    // the empty syllable stays empty.
    static QString pinTone2num(const QString& syllable);

    // The averaged initial, final, tone and single-tone scores of the marks as special-item
    // scores, under the user's id; a mock-exam body repeats the five tone scores under "...New"
    // keys. Throws std::invalid_argument for a score entry that is no number or a tone list
    // longer than its scores.
    static nlohmann::ordered_json toneScoreBody(const QString& id, const DyeWordPinList& marks,
                                                bool isNormal, const ScoringInputs& inputs,
                                                int64_t nowMs);
    // Sends the body of the marks to the normal-exam or the mock-exam service; whether the
    // service answered. Throws, before sending, what building the body throws.
    static QCoro::Task<bool> uploadToneScore(QString id, DyeWordPinList marks, bool isNormal,
                                             ScoringContext context);
    // The average score of each chapter key, in the order the keys first occur: the papers of
    // the learner's organisation with `isDuXue`, the others without.
    static std::vector<std::pair<QString, double>> calculateAverageScores(
        const std::vector<AiPaper>& papers, bool isDuXue = false);
};
