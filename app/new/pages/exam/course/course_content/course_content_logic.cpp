/*
 * Scores the lessons of the one chapter the shared state holds and marks the lesson learned last.
 * A list hands its chapter over with takeChapter and keeps the returned turn. onReady and getData
 * score again and emit updated, upon which a list compares its turn with holder to see whether the
 * chapter is still its own.
 */
#include "new/pages/exam/course/course_content/course_content_logic.h"

#include "database/ai_paper_dao.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "utils/clog.h"

CourseContentLogic::CourseContentLogic(const SpUtil& preferences,
                                       std::shared_ptr<CourseContentState> state)
    : preferences_(preferences), state_(std::move(state)) {}

// Replaces the previous list's chapter. Before onReady nothing is scored here, as onReady scores
// the chapter held by then. No signal is emitted, so the caller draws its list itself.
int CourseContentLogic::takeChapter(CourseListDataChapters chapter, bool showLastStudy) {
    state_->chapter = {std::move(chapter)};
    state_->showLastStudy = showLastStudy;
    state_->showRating = true;
    if (ready_) {
        scoreLessons();
    }
    return ++holder_;
}

void CourseContentLogic::onReady() {
    ready_ = true;
    getData();
}

void CourseContentLogic::getData() {
    scoreLessons();
    emit updated();
}

void CourseContentLogic::scoreLessons() {
    const QString lastLearned =
        state_->showLastStudy
            ? preferences_.getString(PreferenceKeys::lastTimeWeLearnedTheTopicSpeechId)
            : QString();
    for (CourseListDataChapters& chapter : state_->chapter) {
        for (CourseListDataChaptersContents& lesson : chapter.contents) {
            // Caught per lesson, so one failed read does not stop the scoring of the others.
            try {
                const std::vector<AiPaper> papers =
                    AiPaperDao(appContext().database())
                        .getNormalExamAiPaperByContentId(lesson.contentId);
                // Without stored papers the average stays as it came, and nothing is divided by
                // zero. Scores 80 and 91 give 171 / 2 = 85.5.
                if (!papers.empty()) {
                    double total = 0;
                    for (const AiPaper& paper : papers) {
                        total += paper.score;
                    }
                    lesson.averageScore = total / static_cast<double>(papers.size());
                }
            } catch (const std::exception& error) {
                // The lesson keeps the reply's average.
                clog(QStringLiteral("course content scores failed: ") +
                     QString::fromUtf8(error.what()));
            }
            if (state_->showLastStudy) {
                // No stored id marks no lesson, not one without an id.
                lesson.lastTimeWeLearnedTheTopicSpeech =
                    !lastLearned.isEmpty() && lastLearned == lesson.contentId;
            }
        }
    }
}
