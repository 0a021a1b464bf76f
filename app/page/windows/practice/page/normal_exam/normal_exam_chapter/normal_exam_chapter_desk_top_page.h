#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "new/enums/desktop_load_status.h"
#include "page/windows/practice/normal_exam_chapter_desk_top_page_builder.h"

class DesktopLoadStateView;
class NormalExamChapterProvider;

class QVBoxLayout;
struct NormalExamChapterModel;
struct NormalExamCourseDetailEntity;
struct NormalExamServices;

// A variant's tab label: the title, then the subtitle in full-width brackets when it has one.
QString normalExamCourseTabLabel(const NormalExamCourseDetailEntity& detail);
// How many lessons of the variant have `keyword` in their name (plain, case-sensitive).
int normalExamMatchingContentCount(const NormalExamCourseDetailEntity& detail,
                                   const QString& keyword);

// The desktop catalogue of one normal-exam course: a banner with the course's icon, title,
// description and search box, the variant tabs when the course has several, and the chapter
// tiles of the selected variant filtered by the applied keyword. The course is loaded once after
// the first frame; the chapter provider keeps it.
class NormalExamChapterState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit NormalExamChapterState(NormalExamChapterDeskTopPageArgs args,
                                    const NormalExamServices& services, QWidget* parent = nullptr);
    ~NormalExamChapterState() override;

    static DesktopLoadStatus statusOf(const NormalExamChapterModel& model);

    const QString& searchKeyword() const { return searchKeyword_; }
    // Applies the field's trimmed text, as "搜索" does.
    void search();

    // The views of the current build, for tests; null when not shown.
    QLineEdit* searchField() const { return searchField_; }
    DesktopLoadStateView* loadStateView() const { return loadView_; }
    QWidget* banner() const { return banner_; }
    QWidget* courseIcon() const { return courseIcon_; }
    QWidget* courseTabs() const { return courseTabs_; }
    QWidget* chapterTiles() const { return chapterTiles_; }
    QWidget* emptySearchView() const { return emptySearch_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    // What decides the screen's shape; the chapter tiles redraw themselves for the rest.
    using ViewKey = std::tuple<DesktopLoadStatus, int, size_t, QString>;
    ViewKey viewKey() const;
    void loadCourse();
    void rebuild();
    QWidget* loadedView();
    QWidget* buildBanner();
    QWidget* buildSearchBox();
    QWidget* buildCourseTabs();
    QWidget* buildEmptySearch();

    const NormalExamServices& services_;
    NormalExamChapterDeskTopPageArgs args_;
    NormalExamChapterProvider& provider_;
    int64_t listener_ = 0;
    QString searchKeyword_;
    // Kept across rebuilds so the typed text stays.
    QPointer<QLineEdit> searchField_;
    std::optional<ViewKey> builtKey_;
    QPointer<QVBoxLayout> host_;
    QPointer<QWidget> view_;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<QWidget> banner_;
    QPointer<QWidget> courseIcon_;
    QPointer<QWidget> courseTabs_;
    QPointer<QWidget> chapterTiles_;
    QPointer<QWidget> emptySearch_;
};

// The page pushed for a course by the practice tab and the school data page.
class NormalExamChapterDeskTopPage : public QWidget {
    Q_OBJECT
public:
    explicit NormalExamChapterDeskTopPage(NormalExamChapterDeskTopPageArgs args,
                                          const NormalExamServices& services,
                                          QWidget* parent = nullptr);

    NormalExamChapterState* state() const { return state_; }

private:
    NormalExamChapterState* state_;
};
