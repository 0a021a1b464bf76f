#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"

class NormalExamChapterProvider;
class QVBoxLayout;
class SpUtil;
class TaskSet;

// The compact chapter list of one normal-exam course: a banner with the course's icon, title
// and description over the course's chapter tiles, and, for a course that offers it, a floating
// button to its prone-word course. It loads the course when it opens.
class NormalExamChapterPage : public BasePageStateFit {
    Q_OBJECT
public:
    // `textType` is the content kind the chapter tiles open their contents with.
    NormalExamChapterPage(TaskSet& tasks, const SpUtil& preferences, QString courseId,
                          int64_t textType, QWidget* parent = nullptr);
    ~NormalExamChapterPage() override;

    // The views of the current build, for tests; null while not shown.
    QWidget* courseIcon() const { return courseIcon_; }
    QWidget* banner() const { return banner_; }
    QWidget* proneCourseButton() const { return proneCourseButton_; }

protected:
    QColor backgroundColor() const override;
    bool isWhiteLeading() const override { return true; }
    QWidget* buildUI() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* buildBanner();
    void placeProneCourseButton();

    QString courseId_;
    const SpUtil& preferences_;
    int64_t textType_;
    NormalExamChapterProvider& provider_;
    int64_t listener_ = 0;

    QWidget* body_ = nullptr;
    QVBoxLayout* bannerHolder_ = nullptr;
    QPointer<QWidget> banner_;
    QPointer<QWidget> courseIcon_;
    QPointer<QWidget> proneCourseButton_;
};
