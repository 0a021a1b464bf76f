#pragma once

#include <optional>

#include <QString>

#include "utils/lock_service.h"

class RandomSource;

// What the entry knows when it picks the paper to load.
struct MachineExamChoiceInput {
    // The paper type from the caller or the preference.
    int paperType = 0;
    std::optional<int> chapterIndex;
    bool fromTaskPage = false;
    // The lock as it stands after a given chapter index removed it.
    LockConfig lock;
    int defaultCount = 0;
    // The papers of the region the caller named; 0 without one.
    int regionCount = 0;
    int duXueCount = 0;
    // The pinyin of the region the caller named; empty without one.
    QString regionPinyin;
};

struct MachineExamChoice {
    int paperType = 0;
    int index = 0;
    QString regionLabel;

    bool operator==(const MachineExamChoice&) const = default;
};

// The paper to load: the task's, the locked one, the given one or a random one. An
// organisation source without papers falls back to the default papers. Throws
// std::invalid_argument when nothing can be chosen (a task page without an index, a lock or a
// source without papers).
MachineExamChoice chooseMachineExamPaper(const MachineExamChoiceInput& input,
                                         const RandomSource& random);

// One of `count` papers: `given` clamped into range, else a random one. Throws
// std::invalid_argument when there is no paper.
int pickMachineExamPaperIndex(std::optional<int> given, int count, const RandomSource& random);
