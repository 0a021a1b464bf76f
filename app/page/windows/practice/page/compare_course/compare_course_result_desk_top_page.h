#pragma once

#include <cstdint>

#include <QList>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "new/base/page_builders/compare_course_result_desk_top_page_builder.h"
#include "new/pages/exam/course/courses_services.h"

class ChartWord;
class CompareCourseResultAnalyPage;
class CompareCourseResultProvider;
class CompareCourseScoreBar;
class QVBoxLayout;
struct CompareCourseResultModel;

// The result of a compare-course test in one scrolling white column: the score, the suggestion
// with a score bar per letter, the weak words by sound and the review of every tested word.
// A fresh test earns its points; one reopened from the record list does not. The analysis
// comes from the shared result provider, cleared on leaving.
class CompareCourseResultDeskTopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    // One heading of the weak words and its grid; no grid where the empty view shows.
    struct WeakWordGroup {
        QString key;
        ChartWord* words = nullptr;
    };

    CompareCourseResultDeskTopPage(CompareCourseResultDeskTopPageArgs args,
                                   const CoursesServices& services, QWidget* parent = nullptr);
    ~CompareCourseResultDeskTopPage() override;

    // The views of the current build, for tests.
    const QString& shownScore() const { return shownScore_; }
    const QString& shownSuggestion() const { return shownSuggestion_; }
    const QList<CompareCourseScoreBar*>& scoreBars() const { return scoreBars_; }
    const QList<WeakWordGroup>& weakWordGroups() const { return weakWordGroups_; }
    CompareCourseResultAnalyPage* reviewPage() const;

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    void initStateAsync() override;

private:
    void watch();
    void rebuildSections();
    QWidget* _buildHeader();
    QWidget* _buildAnalySuggestions(const CompareCourseResultModel& model);
    QWidget* _buildScoreBar(const QString& letter, double score, qreal labelWidth);
    QWidget* _buildWeakWord(const CompareCourseResultModel& model);
    QWidget* _emptyDataWidget();
    QWidget* _buildTestReview(const CompareCourseResultModel& model);
    void rebuildReview(const CompareCourseResultModel& model);

    CompareCourseResultDeskTopPageArgs args_;
    CoursesServices services_;
    CompareCourseResultProvider& _provider;
    int64_t listener_ = 0;
    // Sections show the provider's state only once this page's paper was loaded into it.
    bool started_ = false;

    // The suggestion and weak words, rebuilt at every publication.
    QVBoxLayout* sectionsSlot_ = nullptr;
    QWidget* sections_ = nullptr;
    // The review, made afresh only when the number of marked words changes.
    QVBoxLayout* reviewSlot_ = nullptr;
    QWidget* reviewSection_ = nullptr;
    QPointer<CompareCourseResultAnalyPage> review_;
    QString shownScore_;
    QString shownSuggestion_;
    QList<CompareCourseScoreBar*> scoreBars_;
    QList<WeakWordGroup> weakWordGroups_;
};
