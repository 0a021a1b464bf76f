#pragma once

#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "common/provider/practice_provider.h"
#include "page/windows/practice/page/exam_content_page.h"

class QVBoxLayout;
class TabController;

// The practice tab's root page: the course card "专项强化学习" with the course tab bar as its
// header control and the selected tab's course grid as its body. It asks for the courses after
// its first frame.
class PracticeWindowsPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    // The course grid of each tab, in tab order.
    static constexpr NormalExamType kTabTypes[] = {
        NormalExamType::all,     NormalExamType::word,  NormalExamType::term,
        NormalExamType::article, NormalExamType::topic, NormalExamType::rkl,
    };

    explicit PracticeWindowsPage(QWidget* parent = nullptr);

    TabController* tabController() const { return tabController_; }
    // The body of the selected tab, for tests.
    ExamContentTabPage* tabPage() const { return tabPage_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isShowBackBar() const override { return false; }

private:
    void showTab(int index);

    Practice& practice_;
    TabController* tabController_;
    QPointer<QVBoxLayout> body_;
    QPointer<ExamContentTabPage> tabPage_;
};
