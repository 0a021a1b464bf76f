#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "widget/expansion_tile/catalogue_tile.h"

class SpUtil;
struct NormalExamCourseContentEntity;

// The catalogue of a normal-exam course: one expandable row per chapter with its lessons'
// numbers, names and the learner's average scores; a tap opens the lesson's study page. It
// watches the chapter model and the learner's papers.
class NormalExamChapterExpansionTile : public CatalogueTile {
    Q_OBJECT
public:
    static constexpr int64_t kTopicTextType = 3;
    static constexpr int64_t kWordsTextType = 1;

    // `textType` 3 is a topic course, 1 a words course; `isSchoolCustom` a course a school
    // uploaded itself; `searchKeyword` keeps the lessons whose name contains it.
    // A lesson opens in the study mode stored in `preferences`.
    NormalExamChapterExpansionTile(const SpUtil& preferences, int64_t textType,
                                   bool isSchoolCustom = false, QString searchKeyword = {},
                                   QWidget* parent = nullptr);

    // The chapters shown (a chapter without matching lessons has none) and their lesson rows.
    const std::vector<CatalogueChapter*>& chapters() const { return chapters_; }

protected:
    void build(QVBoxLayout* column) override;

private:
    QWidget* _tileItem(int chapterIndex, const NormalExamCourseContentEntity& lesson,
                       int lessonIndex, const catalogue_tile::LessonScores& scores);
    void openLesson(int chapterIndex, const NormalExamCourseContentEntity& lesson,
                    int lessonIndex) const;
    void resetExpanded();

    const SpUtil& preferences_;
    int64_t textType_;
    bool isSchoolCustom_;
    QString searchKeyword_;
    std::vector<bool> expanded_;
    std::vector<CatalogueChapter*> chapters_;
};

// The tile, built for its first frame.
QWidget* normalExamChapterExpansionTile(const SpUtil& preferences, int64_t textType,
                                        bool isSchoolCustom = false,
                                        const QString& searchKeyword = {});
