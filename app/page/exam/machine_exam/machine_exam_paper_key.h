#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "new/enums/wrong_tab_index.h"

struct AiPaper;

// Which frequent-error list colours the paper text.
// The learner's records of one paper: their number, their average to 2 decimals, and the error
// list that fits (the learner's own only when there are records).
struct MachineExamPaperScore {
    double avgScore = 0;
    int testCount = 0;
    WrongTabIndex currentWrongTabIndex = WrongTabIndex::others;
};

// How a machine-exam record names its paper: default paper n as `testIndex` n + 100 with
// `type1` 0, organisation paper n as n with `type1` 2, a regional paper as `testIndex` 2000
// with its label ("hunan-3"). Storing, counting and testing again all go through this form.
struct MachineExamPaperKey {
    static constexpr int64_t kDefaultOffset = 100;
    static constexpr int64_t kRegionalTestIndex = 2000;
    static constexpr int64_t kOrganisationType = 2;

    int64_t testIndex = 0;
    int64_t type1 = 0;
    QString regionTestIndex;

    static MachineExamPaperKey defaultPaper(int index);
    static MachineExamPaperKey organisationPaper(int index);
    // `label` is the province pinyin, a hyphen and the 1-based paper number.
    static MachineExamPaperKey regionalPaper(const QString& label);

    bool isRegional() const { return !regionTestIndex.isEmpty(); }
    bool isOrganisation() const { return type1 == kOrganisationType; }
    bool names(const AiPaper& record) const;
    // The records of this paper among `records`.
    int countIn(const std::vector<AiPaper>& records) const;
    // The average score of this paper's records among `records`, 0 when there is none.
    double averageIn(const std::vector<AiPaper>& records) const;
    MachineExamPaperScore scoreIn(const std::vector<AiPaper>& records) const;

    bool operator==(const MachineExamPaperKey&) const = default;
};
