#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "entity/video_course/video_course_chapter_list_entity.h"

class QVBoxLayout;
class VideoCourseExpansionTile;

// The "目录" tab of a course that is not regional: the current teacher's chapters, the lesson
// playing marked; a tapped lesson plays. The chapters are laid out again when the teacher's
// list changes.
class CourseCatalogue : public QWidget {
    Q_OBJECT
public:
    explicit CourseCatalogue(QWidget* parent = nullptr);
    ~CourseCatalogue() override;

    VideoCourseExpansionTile* tile() const;

private:
    void rebuild();

    int64_t listener_ = 0;
    std::optional<std::vector<VideoCourseChapterEntity>> shown_;
    QVBoxLayout* column_;
    QPointer<VideoCourseExpansionTile> tile_;
};
