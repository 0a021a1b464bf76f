#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "new/model/get_course_with_region_model.h"

class CourseCatalogueRegionLogic;
struct CoursesServices;
class QVBoxLayout;
class TwoLevelExpansionListState;
struct CourseCatalogueRegionState;

// The regional course's catalogue: its chapters for the learner's region as a two-level list,
// the first lesson selected, reloaded whenever the region changes. Picking another lesson
// hands it to `onPick`. The view registers its logic while it exists; the logic loads once the
// view has first been shown.
class CourseCatalogueRegionWidget : public QWidget {
    Q_OBJECT
public:
    using OnPick =
        std::function<void(const GetCourseWithRegionDataCourseChapterListCourseContents&)>;

    CourseCatalogueRegionWidget(QString courseId, OnPick onPick, const CoursesServices& services,
                                QWidget* parent = nullptr);
    ~CourseCatalogueRegionWidget() override;

    CourseCatalogueRegionLogic& logic() const { return *logic_; }
    CourseCatalogueRegionState& state() const;
    // The list of the last answer; none while there are no chapters.
    TwoLevelExpansionListState* chapterList() const;

    // "1.标题" reads "1  标题": every full stop becomes two blanks.
    static QString shownContentName(const QString& contentName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    QString courseId_;
    OnPick onPick_;
    std::shared_ptr<CourseCatalogueRegionLogic> logic_;
    QVBoxLayout* column_;
    QPointer<TwoLevelExpansionListState> list_;
};
