/*
 * Turns a province key and a zero-based paper index into what the practice pages need: a started
 * load, a title, a reading address and the exam's opening data. An empty key or region selects the
 * default set in each function, and nothing is kept between calls.
 */
#include "page/exam/machine_exam/chapter_practise/chapter_practice_paper.h"

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "new/model/chapter_practice_model.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "utils/common_utils.h"
#include "utils/path_guard.h"

namespace chapter_practice_paper {

void startLoad(TaskSet& tasks, std::optional<int> chapterIndex, const QString& provincePinyin,
               std::optional<int> version) {
    std::optional<QString> region;
    if (!provincePinyin.isEmpty()) {
        region = provincePinyin;
    }
    tasks.start(globalProvider()
                    .readNotifier(chapterPracticeProvider)
                    .initChapter(chapterIndex, region, version));
}

QString paperName(const QString& provincePinyin, int chapterIndex) {
    // Indexes count from 0 and shown numbers from 1, so index 0 is titled as paper one.
    const QString number = common_utils::numberToChinese(chapterIndex + 1);
    if (provincePinyin.isEmpty()) {
        return QStringLiteral("vu试题") + number;
    }
    return common_utils::getProvince(true, provincePinyin) + QStringLiteral("·考试模拟卷") + number;
}

QString modelReadingUrl(const ChapterPracticeModel& paper, const QString& defaultFolder,
                        int testMachineVersion) {
    const QString number = QString::number(paper.currentChapterIndex + 1);
    const QString base = serviceSettings().contentBase;
    if (paper.region.isEmpty()) {
        // With index 4, folder "zeltest/test_machine/v" and version 12 this ends in
        // zeltest/test_machine/v12/5.mp3.
        return base + defaultFolder + QString::number(testMachineVersion) + '/' + number +
               QStringLiteral(".mp3");
    }
    // The region becomes one path segment, so a key that isn't a plain component is refused; a ?
    // or # would end the path early.
    if (!PathGuard::isSafeComponent(paper.region) || paper.region.contains(u'?') ||
        paper.region.contains(u'#')) {
        return {};
    }
    return base + QStringLiteral("regionMachineTest/new251209/") + paper.region +
           QStringLiteral("/v") + QString::number(paper.version) + QStringLiteral("/voice/") +
           number + QStringLiteral(".mp3");
}

ExamRoomStart examRoomStart(const QString& provincePinyin, int currentChapterIndex) {
    const bool regional = !provincePinyin.isEmpty();
    // Index 4 becomes 104 for a default paper and stays 4 for a regional one. The options and the
    // room get the same value, so both name one paper.
    const int chapterIndex = regional ? currentChapterIndex : currentChapterIndex + 100;
    const QString province =
        regional ? common_utils::getProvince(false, provincePinyin) : QString();
    ExamRoomStart start;
    // For a default paper the exam's region stays unset, while the room's region is an empty
    // string.
    if (regional) {
        start.region = province;
    }
    start.options.chapterIndex = chapterIndex;
    start.options.praPaperType = regional ? 1 : 0;
    start.room.currentChapterIndex = chapterIndex;
    start.room.region = province;
    return start;
}

}  // namespace chapter_practice_paper
