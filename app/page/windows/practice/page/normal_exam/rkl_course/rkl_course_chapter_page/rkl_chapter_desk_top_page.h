#pragma once

#include <vector>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "new/model/rklmodel.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_tab_bar.h"

class QVBoxLayout;
class TabController;

// The desktop entry of the tongue-twister course: the course's chapters under eight fixed tabs,
// each chapter's contents as cards ("拓展" first, then "必练") with their difficulty, the time of
// their newest stored test and a mark on the content studied last. A card opens the study page;
// coming back refreshes the mark and the times. A course that does not load closes the page.
class RklChapterPageState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    static inline const QString kCourseId = QStringLiteral("RKL240801");
    static const QStringList& tabLabels();

    // `courseId` is the catalogue's course unless a test asks for another.
    explicit RklChapterPageState(const CoursesServices& services, QString courseId = kCourseId,
                                 QWidget* parent = nullptr);

    int tabIndex() const { return tabIndex_; }
    const std::vector<Chapter>& chapters() const { return chapters_; }
    // The shown chapter's categories in their shown order.
    const RklCategoriesList& categories() const { return categories_; }
    const QString& lastStudyContentId() const { return lastStudyContentId_; }

    QCoro::Task<void> initData();
    // Loads the course; false, logged, when it cannot be read or has no chapter.
    QCoro::Task<bool> httpGet(QString courseId);
    // Stores the content as the last studied, opens the study page and refreshes on its return.
    QCoro::Task<void> jumpToDetailsPage(std::shared_ptr<RklContent> content, IndexPath path);
    // Reads the stored last study anew; loads the times of its chapter (the shown one when
    // there is none) and redraws.
    void setLastStudyContentId();
    // The chapter holding the content; -1 when none does.
    static int getChapterIndex(const QString& contentId, const std::vector<Chapter>& chapters);
    // The times of the categories' contents, then a redraw.
    void setCourseTestInfo(const RklCategoriesList& categories);

    // The views of the current build, for tests; none before the course is loaded.
    RklChapterTabBar* tabBar() const { return tabBar_; }
    // The cards of the "拓展" grid, then those of the "必练" grid.
    QList<QWidget*> courseItems() const;

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    // Sorts and numbers the shown chapter and draws its grids.
    void rebuild();
    void sortAndNumberShownChapter();
    QWidget* buildHeader() const;
    QWidget* buildTabBar();
    QWidget* buildBody(const RklContentList& contents);
    QWidget* buildGrid(const RklContentList& contents, const QString& category);
    QWidget* buildCourseItem(const std::shared_ptr<RklContent>& content);
    QWidget* _nameInfo(const RklContent& content) const;
    // Stops at the first failing query; the contents reset so far keep no time.
    void _updateTestInfo(RklCategoriesList categories) const;

    CoursesServices services_;
    int tabIndex_ = 0;
    TabController* _tabController;
    QString courseId_;
    std::vector<Chapter> chapters_;
    RklCategoriesList categories_;
    QString lastStudyContentId_;
    QVBoxLayout* column_ = nullptr;
    QPointer<RklChapterTabBar> tabBar_;
    QPointer<QWidget> titleRow_;
    QPointer<QWidget> body_;
};

// The catalogue as the navigator holds it under its own name.
class RklChapterDeskTopPage : public QWidget {
    Q_OBJECT
public:
    explicit RklChapterDeskTopPage(const CoursesServices& services,
                                   QString courseId = RklChapterPageState::kCourseId,
                                   QWidget* parent = nullptr);

    RklChapterPageState* state() const { return state_; }

private:
    RklChapterPageState* state_;
};
