#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QVariantAnimation>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "widget/expansion_tile/catalogue_tile.h"

// The course catalogue that opens over a study page, so that the learner can switch to another
// lesson of the same course: every lesson with its number, name and average score, the one
// being studied in the accent colour. It watches the chapter model, the learner's papers and
// the studied lesson.
class LessonCatalogueTile : public CatalogueTile {
    Q_OBJECT
public:
    enum class Kind {
        articleTip,    // the desktop tip of the article-reading page
        articleSheet,  // the bottom sheet of the article-reading page
        speechTip,     // the tip of the proposition-speaking page
    };

    struct Options {
        Kind kind = Kind::articleTip;
        // Called when a lesson was picked; when absent the top route is closed.
        std::function<void()> onPicked;
        bool isVideo = false;  // the open reading page is the video page (sheet only)
    };

    static constexpr int kChangeDelayMs = 700;
    static constexpr int kScrollDelayMs = 200;
    static constexpr int kScrollDurationMs = 200;

    explicit LessonCatalogueTile(Options options, QWidget* parent = nullptr);

    const std::vector<CatalogueChapter*>& chapters() const { return chapters_; }
    // The lesson rows by running position (chapters in order, lessons in order).
    const std::vector<QWidget*>& rows() const { return rows_; }
    // The running position of the lesson being studied; the number of lessons when none is.
    int targetPosition() const { return targetPosition_; }
    // The animated scroll to the studied lesson; tests drive its time.
    QVariantAnimation& scrollAnimation() { return scroll_; }

protected:
    void build(QVBoxLayout* column) override;
    void showEvent(QShowEvent* event) override;

private:
    bool isArticle() const { return options_.kind != Kind::speechTip; }
    std::optional<NormalExamCourseContentEntity> studiedLesson() const;
    QWidget* _tileItem(const NormalExamCourseContentEntity& lesson, int lessonIndex, bool studied,
                       bool last, const catalogue_tile::LessonScores& scores);
    void pick(const NormalExamCourseContentEntity& lesson, int lessonIndex);
    void scrollToTarget();
    void closeOrTell() const;

    Options options_;
    std::vector<bool> expanded_;
    std::vector<CatalogueChapter*> chapters_;
    std::vector<QWidget*> rows_;
    int targetPosition_ = 0;
    bool shownOnce_ = false;
    QVariantAnimation scroll_;
};
