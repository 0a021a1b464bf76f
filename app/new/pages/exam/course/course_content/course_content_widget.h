#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "new/model/course_list_model.h"
#include "widget/expansion_tile/two_level_expansion_list.h"

class CourseContentLogic;
class QVBoxLayout;
class SpUtil;

// One chapter's lessons as a foldable list on white: each lesson with its number, its name, the
// "上次学习" tag (when the list shows it) and its average score. The list finds the course's
// CourseContentLogic under the chapter's course id, registering it when it is the first, and
// shows the chapter through it. A chosen lesson goes to `onItem` with its chapter and lesson
// positions.
class CourseContentWidget : public QWidget {
    Q_OBJECT
public:
    using OnItem = std::function<void(const CourseListDataChaptersContents& content,
                                      int chapterIndex, int contentIndex)>;
    using List = TwoLevelExpansionList<CourseListDataChapters, CourseListDataChaptersContents>;

    CourseContentWidget(const SpUtil& preferences, CourseListDataChapters chapter,
                        bool showLastStudy, OnItem onItem, QWidget* parent = nullptr);
    ~CourseContentWidget() override;

    CourseContentLogic& logic() const { return *logic_; }
    // The list as built now.
    List* list() const { return list_; }
    bool isExpanded(int primaryIndex) const { return list_->isExpanded(primaryIndex); }
    QWidget* headerOf(int primaryIndex) const { return list_->headerOf(primaryIndex); }
    QWidget* lessonRowOf(int primaryIndex, int secondaryIndex) const {
        return list_->lessonRowOf(primaryIndex, secondaryIndex);
    }

    // The lesson's number in its chapter: two digits below 10, else as it is.
    static QString lessonNumber(int contentIndex);
    // The lesson's name as shown: each "." as two blanks.
    static QString lessonName(const QString& contentName);
    // "平均分：" and the average with two decimals, or "暂未评分" for 0.
    static QString averageText(double averageScore);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    bool showLastStudy_;
    OnItem onItem_;
    std::shared_ptr<CourseContentLogic> logic_;
    int turn_ = 0;
    QVBoxLayout* layout_;
    QPointer<List> list_;
};
