#pragma once

#include <optional>

#include <QString>

#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"

struct ChapterPracticeModel;
class TaskSet;

// What the mobile and the desktop practice pages do alike with the practised paper.
namespace chapter_practice_paper {

// Starts loading the practised paper: the regional set of `provincePinyin` and `version`, or the
// default set when the key is empty. Not awaited.
void startLoad(TaskSet& tasks, std::optional<int> chapterIndex, const QString& provincePinyin,
               std::optional<int> version);

// "vu试题" and the paper's number in Chinese numerals for a default paper; for a regional paper
// the province's full name, "·考试模拟卷" and the number.
QString paperName(const QString& provincePinyin, int chapterIndex);

// The model reading of the paper on show on the content host: a default paper's under
// `defaultFolder` followed by the exam's paper version, a regional one in its set's voice
// folder. Empty when the set's province key cannot stand in an address.
QString modelReadingUrl(const ChapterPracticeModel& paper, const QString& defaultFolder,
                        int testMachineVersion);

// How the exam is given the practised paper and how its exam room is opened on it: a default
// paper by its index plus 100, a regional one by its index and the province's short name.
struct ExamRoomStart {
    std::optional<QString> region;
    MachineExamInitOptions options;
    RealModeExamPageArgs room;
};
ExamRoomStart examRoomStart(const QString& provincePinyin, int currentChapterIndex);

}  // namespace chapter_practice_paper
