#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QWidget>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "lib_audio_record/media_scheduler.h"

namespace article_reading_desk_top {
class ArticleReadingState;
}  // namespace article_reading_desk_top

// The desktop study page of one lesson of a normal-exam course: a word list or a passage with
// pinyin and marks, the model reading under it and the ways on to a free reading, the test and
// the records. Its state and this constructor live in
// page/windows/practice/page/normal_exam/article_reading/: the catalogue the state shows leads
// back to the openers, which include only this header.
class ArticleReadingDeskTopPage : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        NormalExamCourseContentEntity content{};
        QString fileUrlPath2{};
        int chapterIndex = 0;
        int contentIndex = 0;
        int64_t textType = 0;
        QString learnType{};
        // The teacher task the reading belongs to, and the index of the task's own content.
        std::optional<int64_t> taskId{};
        std::optional<int64_t> taskChapterIndex{};
    };

    // `media` plays the model reading.
    explicit ArticleReadingDeskTopPage(Arguments arguments,
                                       MediaEnvironment media = MediaEnvironment::system(),
                                       QWidget* parent = nullptr);
    ~ArticleReadingDeskTopPage() override;

    const Arguments& arguments() const { return arguments_; }
    article_reading_desk_top::ArticleReadingState* state() const { return state_; }

private:
    Arguments arguments_;
    article_reading_desk_top::ArticleReadingState* state_;
};
