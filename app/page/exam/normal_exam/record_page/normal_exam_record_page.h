#pragma once

#include <cstdint>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/base_page_state_fit.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page_builder.h"

class NormalExam;
class QVBoxLayout;
class Slidable;
struct AiPaper;
struct NormalExamRecordModel;
struct NormalExamServices;

// The "测试记录" list of one content's papers, newest first: a card per paper with its grade
// badge, grade, score and time, a tap opening its result and a slide uncovering its delete.
// Without papers it shows a way back to the training.
class NormalExamRecordPageState : public BasePageStateFit {
    Q_OBJECT
public:
    explicit NormalExamRecordPageState(QString contentId, const NormalExamServices& services,
                                       QWidget* parent = nullptr);
    // Leaving the page empties the record lists and marks them not loaded.
    ~NormalExamRecordPageState() override;

    // The parts as last built; each only while shown.
    QWidget* emptyView() const { return emptyView_; }
    QWidget* trainNowButton() const { return trainNowButton_; }
    const QList<QPointer<Slidable>>& cards() const { return cards_; }

protected:
    QString setTitle() const override { return QStringLiteral("测试记录"); }
    // The white cards lie on the page's light grey.
    QColor backgroundColor() const override { return QColor::fromRgba(0xFFF6F9FB); }
    void initStateAsync() override;
    QWidget* buildUI() override;

private:
    void rebuild();
    QWidget* buildBody(const NormalExamRecordModel& model);
    QWidget* buildEmptyView();
    QWidget* recordItem(const AiPaper& paper, const NormalExamRecordModel& model, int index);

    const NormalExamServices& services_;
    QString contentId_;
    NormalExam& notifier_;
    int64_t listener_ = 0;
    QPointer<QVBoxLayout> host_;
    QPointer<QWidget> body_;
    QPointer<QWidget> emptyView_;
    QPointer<QWidget> trainNowButton_;
    QList<QPointer<Slidable>> cards_;
};

// The record page as the navigator holds it, under its own name.
class NormalExamRecordPage : public QWidget {
    Q_OBJECT
public:
    NormalExamRecordPage(const NormalExamRecordPageArgs& args, const NormalExamServices& services,
                         QWidget* parent = nullptr);

    NormalExamRecordPageState* state() const { return state_; }

private:
    NormalExamRecordPageState* state_;
};
