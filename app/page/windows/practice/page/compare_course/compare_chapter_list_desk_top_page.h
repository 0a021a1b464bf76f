#pragma once

#include <cstdint>

#include <QList>
#include <QPointer>
#include <QStringList>

#include "base/desktop_base_page_state_fit.h"

class CompareCourseChapterListProvider;
class CourseItem;
class CustomGridView;
class QVBoxLayout;
class TabController;

// The catalogue of the compare courses: a banner, the "声母" and "韵母" tabs and the cards of the
// shown tab's courses. The tab lives in the catalogue's provider, so a later visit shows the last
// tab; opened with {"isFromVideoPage": true} a tapped course is handed back to the course screen.
class CompareChapterListDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit CompareChapterListDeskTopPage(QWidget* parent = nullptr);
    ~CompareChapterListDeskTopPage() override;

    static const QStringList& tabLabels();
    // The index clamped to the two tabs.
    static int _safeTabIndex(int index);

    // The titles of the shown tab, in catalogue order.
    QStringList shownTitles() const;
    TabController* tabController() const { return tabController_; }

    // The views of the current build, for tests; null before the page is built.
    QWidget* panel() const { return panel_; }
    QWidget* tabPill(int index) const;
    QList<CourseItem*> courseItems() const;

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }
    void layoutFrame() override;

private:
    // The title row and the grid again, when the shown tab changed.
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildTabBar(int index);
    QWidget* buildCourseGrid(const QStringList& titles);
    void _syncTabController(int index);

    CompareCourseChapterListProvider& provider_;
    int64_t listener_ = 0;
    TabController* tabController_;
    int builtTab_ = -1;
    QWidget* panel_ = nullptr;
    QVBoxLayout* panelColumn_ = nullptr;
    QPointer<QWidget> body_;
    QList<QWidget*> pills_;
    QPointer<CustomGridView> grid_;
};
