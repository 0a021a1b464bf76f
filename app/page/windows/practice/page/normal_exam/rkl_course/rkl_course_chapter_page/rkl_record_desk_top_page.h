#pragma once

#include <vector>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "entity/ai_paper.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page_builder.h"

class QVBoxLayout;

// The stored tests of one tongue-twister content, newest first, in the "训练记录" card: two cards
// per row with the time used and the date, each opening the test's result or deleting the test
// after a confirmation; a way back to the study page while there are none.
class RklrecordDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    RklrecordDeskTopPage(RklrecordDeskTopPageArgs args, const CoursesServices& services,
                         QWidget* parent = nullptr);

    const std::vector<AiPaper>& papers() const { return papers_; }

    // Reads the list again and redraws.
    void _initData();
    // Every stored paper of the content, of any type, newest first; none, logged, on a failure.
    std::vector<AiPaper> getPageList() const;

    // The views of the current build, for tests.
    QWidget* emptyView() const { return emptyView_; }
    QWidget* trainNowButton() const { return trainNowButton_; }
    // In list order; each named by its paper's id.
    QList<QWidget*> recordCards() const;
    static QWidget* deleteButtonOf(const QWidget* card);
    static QWidget* detailsButtonOf(const QWidget* card);

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    void rebuild();
    QWidget* _paperView();
    QWidget* _emptyView();
    QWidget* _recordItem(const AiPaper& paper);
    void deletePaper(const QString& id);

    RklrecordDeskTopPageArgs args_;
    CoursesServices services_;
    std::vector<AiPaper> papers_;
    QVBoxLayout* root_ = nullptr;
    QPointer<QWidget> card_;
    QPointer<QWidget> emptyView_;
    QPointer<QWidget> trainNowButton_;
    QPointer<QWidget> grid_;
};
