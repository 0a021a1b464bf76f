/*
 * Decides which paper to load as a chain of early returns, so the order of the checks is the
 * priority: task, lock, organisation, region, default. The helpers turn a count into a valid
 * index, by clamping or at random, and throw when there is no paper. Nothing is stored here; the
 * result depends only on the input and the random source.
 */
#include "page/exam/machine_exam/machine_exam_paper_choice.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "utils/random_source.h"

namespace {

constexpr int kMachineExamDefaultOffset = 100;
constexpr int kMachineExamOffsetEnd = 300;

void requirePapers(int count, const char* source) {
    if (count < 1) {
        throw std::invalid_argument(std::string("no ") + source + " papers to choose from");
    }
}

int clampedPaper(int index, int count, const char* source) {
    requirePapers(count, source);
    return std::clamp(index, 0, count - 1);
}

int randomPaper(int count, const RandomSource& random, const char* source) {
    requirePapers(count, source);
    // With 5 papers, 0.5 gives 2 and 0.99 gives 4; the minimum keeps a draw of exactly 1.0 from
    // giving 5.
    return std::min(count - 1, static_cast<int>(random.nextDouble() * count));
}

// Index 2 of "hunan" becomes "hunan-3", since labels count from 1.
QString regionalLabel(const QString& pinyin, int index) {
    return pinyin + u'-' + QString::number(index + 1);
}

MachineExamChoice lockedPaper(const MachineExamChoiceInput& input) {
    const LockConfig& lock = input.lock;
    // A negative index means that this kind of paper is not the locked one.
    if (lock.defaultChapterIndex >= 0) {
        return {0, clampedPaper(lock.defaultChapterIndex, input.defaultCount, "default"), {}};
    }
    if (lock.isRegionLocked()) {
        const auto region = lock.regionInfo();
        if (!region) {
            throw std::invalid_argument("the locked regional paper has no number");
        }
        // The lock holds the 1-based number: 3 of 5 papers gives index 2, and 9 is clamped to 4.
        // The label stays as the lock stored it.
        return {1, clampedPaper(region->second - 1, input.regionCount, "regional"),
                lock.regionChapterId};
    }
    if (lock.duXueChapterIndex >= 0) {
        return {2, clampedPaper(lock.duXueChapterIndex, input.duXueCount, "organisation"), {}};
    }
    // A lock that names no paper gives the first one of the caller's type.
    return {input.paperType, 0, {}};
}

}  // namespace

MachineExamChoice chooseMachineExamPaper(const MachineExamChoiceInput& input,
                                         const RandomSource& random) {
    const std::optional<int>& given = input.chapterIndex;
    // Tested before the lock, so a task's paper is loaded even while another is locked. For paper
    // type 0 the task's index carries the offset: 103 means paper 3.
    if (input.fromTaskPage) {
        if (!given) {
            throw std::invalid_argument("a task paper needs its chapter index");
        }
        return {
            input.paperType, *given - (input.paperType == 0 ? kMachineExamDefaultOffset : 0), {}};
    }
    if (input.lock.isLocked && !given) {
        return lockedPaper(input);
    }
    if (input.paperType == 2 && input.duXueCount > 0) {
        return {2, given ? *given : randomPaper(input.duXueCount, random, "organisation"), {}};
    }
    if (input.paperType == 1 && !input.regionPinyin.isEmpty() && input.regionCount > 0) {
        const int index = given ? *given : randomPaper(input.regionCount, random, "regional");
        return {1, index, regionalLabel(input.regionPinyin, index)};
    }
    // Type 2 gets here only when the organisation has no papers, hence the change to default
    // papers.
    const int paperType = input.paperType == 2 ? 0 : input.paperType;
    if (given) {
        // Default papers may be given with or without the offset: 105 and 5 both mean paper 5,
        // while 300 is taken as it is.
        const bool offset = *given >= kMachineExamDefaultOffset && *given < kMachineExamOffsetEnd;
        return {paperType, offset ? *given - kMachineExamDefaultOffset : *given, {}};
    }
    return {paperType, randomPaper(input.defaultCount, random, "default"), {}};
}

int pickMachineExamPaperIndex(std::optional<int> given, int count, const RandomSource& random) {
    return given ? clampedPaper(*given, count, "practice") : randomPaper(count, random, "practice");
}
