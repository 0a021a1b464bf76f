#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "database/app_database.h"
#include "utils/clock.h"

struct AiPaper;

// The questions the features ask of the stored papers. Paper `type`: 0 a mock exam, 1 a
// practice paper of a course content, 2 a compare-course paper of the course `testIndex`.
// Failures are logged and rethrown.
class AiPaperDao {
public:
    explicit AiPaperDao(AppDatabase& database,
                        const ModelReflector& registry = ModelReflector::instance())
        : database_(database), registry_(registry) {}

    // This week's mock exams in seven lists, Monday first; an empty list while nobody is
    // signed in.
    std::vector<std::vector<AiPaper>> getMachineAiPaperByWeek(
        const Clock& clock = Clock::system()) const;
    std::vector<AiPaper> getMachineAiPaper() const;
    // The content's papers of every type, newest first; with `onlyGetLastOne` at most the
    // newest practice paper.
    std::vector<AiPaper> getNormalExamAiPaperByContentId(const QString& contentId,
                                                         bool onlyGetLastOne = false) const;
    std::vector<AiPaper> getCompareAiPaper(int64_t testIndex) const;
    std::vector<AiPaper> get5NewestCompareAiPaper(int64_t testIndex) const;
    // The two newest papers that are mock exams or compare-course papers of the course.
    std::vector<AiPaper> getNewestMachineCompareDyeWordPins(int64_t testIndex) const;
    // The paper in a list, or an empty list; also empty while the table does not exist.
    std::vector<AiPaper> getAiPaperById(const QString& id) const;
    // The paper's marks stay.
    void deleteAiPaperByPaperId(const QString& id) const;
    QString getTableName() const;

private:
    std::vector<AiPaper> queryPapers(const std::string& clause,
                                     const std::vector<nlohmann::ordered_json>& values) const;
    std::vector<AiPaper> newestPapers(const std::string& condition, int64_t testIndex) const;

    AppDatabase& database_;
    const ModelReflector& registry_;
};
