#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "entity/video_course/video_course_chapter_list_entity.h"
#include "widget/expansion_tile/catalogue_tile.h"

namespace video_course_expansion_tile {

// "mm:ss" of whole minutes and the remaining seconds: 65 gives "01:05", 3600 "60:00".
QString formatDuration(std::optional<int64_t> seconds);
// Whole megabytes, halves up, and "MB": 1.5 x 1048576 bytes give "2MB".
QString formatFileSize(std::optional<int64_t> bytes);

}  // namespace video_course_expansion_tile

// The chapter list of a video course on the course-detail page: one bordered box per chapter
// listing its video lessons with number, name, size and duration, the one playing marked
// "学习中". A tap makes a lesson the one playing. It follows the course-detail state, which
// starts the chapters again from the first one open.
class VideoCourseExpansionTile : public CatalogueTile {
    Q_OBJECT
public:
    explicit VideoCourseExpansionTile(std::vector<VideoCourseChapterEntity> chapters,
                                      QWidget* parent = nullptr);

    const std::vector<CatalogueChapter*>& chapters() const { return chapterViews_; }

protected:
    void build(QVBoxLayout* column) override;

private:
    QWidget* _tileItem(int lessonIndex, const CourseContentsEntity& lesson,
                       const std::optional<CourseContentsEntity>& playing);
    void resetExpanded();

    std::vector<VideoCourseChapterEntity> chapters_;
    std::vector<bool> expanded_;
    std::vector<CatalogueChapter*> chapterViews_;
};

QWidget* videoCourseExpansionTile(std::vector<VideoCourseChapterEntity> chapters);
