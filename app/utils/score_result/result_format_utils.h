#pragma once

#include <vector>

#include <QString>

struct KtOnlineParamModel;
struct TestChar;

// Reads the local engine's results into scored characters and keeps raw results on disk.
class ResultFormatUtils {
public:
    // One scored character per spoken unit, in reading order: punctuation dropped, "//" kept as
    // two "/" entries, an added "儿" after a retroflex ending. A character without phonemes
    // scores 0 and counts as lost. Appends one "单字 声韵母/声调乘系数" entry to the mock-exam
    // state's log. A malformed "test_ratio" or factor reads its built-in value. An empty or
    // "null" result shows a toast and gives no characters. Throws std::invalid_argument for a
    // result that is not a JSON object, and JsonConvertError for fields of the wrong kind.
    static std::vector<TestChar> getTestCharListFromResult(const QString& result,
                                                           const KtOnlineParamModel& engine);
    // Writes the result as JSON indented by two spaces (a text that is not JSON as
    // {"raw": text}); a blank text writes nothing. Never fails: errors are logged.
    static void saveEngineResultToLocalFile(
        const QString& result, const QString& path,
        const QString& successLog = QStringLiteral("engine result saved"),
        const QString& errorLog = QStringLiteral("engine result save failed"));
};
