#include <gtest/gtest.h>

#include <vector>

#include "entity/ai_paper.h"
#include "page/exam/machine_exam/machine_exam_sections.h"

namespace {

AiPaper sectionsRecord(int64_t testIndex, const QString& region, double score) {
    AiPaper paper;
    paper.testIndex = testIndex;
    paper.regionTestIndex = region;
    paper.score = score;
    return paper;
}

TEST(MachineExamSectionsText, AveragesKeepTwoDecimalsAtMostAndOneAtLeast) {
    const struct {
        double average;
        const char* shown;
    } cases[] = {{85, "85.0"},      {85.5, "85.5"}, {85.254, "85.25"},
                 {85.256, "85.26"}, {0, "0.0"},     {99.999, "100.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MachineExamSections::averageText(c.average), QString::fromUtf8(c.shown))
            << c.average;
    }
}

TEST(MachineExamSectionsText, TheHeaderCountsOnlyTheRecordsOfTheLoadedPaper) {
    // Chapter 3 without a region takes 80 and 90, so 85.0 of 2. Region hunan-2 takes 70 and 75, so
    // 72.5 of 2, though their testIndex values differ and neither is the chapter 2000.
    const std::vector<AiPaper> records{sectionsRecord(3, QString(), 80),
                                       sectionsRecord(3, QString(), 90),
                                       sectionsRecord(4, QString(), 60),
                                       sectionsRecord(0, QStringLiteral("hunan-2"), 70),
                                       sectionsRecord(1, QStringLiteral("hunan-2"), 75),
                                       sectionsRecord(0, QStringLiteral("hunan-1"), 50),
                                       sectionsRecord(5, QString(), 0)};
    const struct {
        const char* name;
        std::vector<AiPaper> records;
        int chapter;
        const char* region;
        const char* average;
        int count;
    } cases[] = {
        {"no records", {}, 3, "", "??", 0},
        {"default paper", records, 3, "", "85.0", 2},
        {"regional paper", records, 2000, "hunan-2", "72.5", 2},
        {"one record scored 0", records, 5, "", "0.0", 1},
        {"paper never sat", records, 9, "", "??", 0},
        {"regional paper never sat", records, 2000, "hunan-7", "??", 0},
    };
    for (const auto& c : cases) {
        const MachineExamHeaderValues values =
            MachineExamSections::headerValues(c.records, c.chapter, QString::fromUtf8(c.region));
        EXPECT_EQ(values.average, QString::fromUtf8(c.average)) << c.name;
        EXPECT_EQ(values.count, c.count) << c.name;
    }
}

}  // namespace
