#pragma once

#include <cstdint>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "entity/ai_paper.h"
#include "widget/desktop/desktop_load_state_view.h"

class MineDesktopProvider;
class NormalExam;
class QVBoxLayout;

// Texts of a record row as shown, in column order but the actions.
struct BasicRecordRowTexts {
    QString category;
    QString name;
    QString result;
    QString date;

    static BasicRecordRowTexts of(const AiPaper& record);
};

// The "训练记录" table of every basic-course training record the personal centre loaded: open a
// record's result, or delete it after a confirmation.
class BasicExamAllRecordDesktopState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit BasicExamAllRecordDesktopState(QWidget* parent = nullptr);
    ~BasicExamAllRecordDesktopState() override;

    // The views of the current build, for tests.
    DesktopLoadStateView* loadStateView() const { return loadView_; }
    // The rows' column, or the empty illustration's column.
    QWidget* recordList() const { return list_; }

    void openRecord(const AiPaper& record);
    void showDeleteDialog(const QString& id);

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }
    void layoutFrame() override;

private:
    void rebuild();
    QWidget* card();
    QWidget* recordListView();
    QWidget* emptyView();
    QWidget* recordRow(int index, const AiPaper& record);
    QCoro::Task<void> deleteRecord(QString id);

    MineDesktopProvider& provider_;
    NormalExam& normalExam_;
    int64_t mineListener_ = 0;
    int64_t normalExamListener_ = 0;
    qreal builtHeight_ = -1;
    QPointer<QVBoxLayout> host_;
    QPointer<QWidget> card_;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<QWidget> list_;
};

// The page pushed by the personal centre; leaving it clears the normal-exam record notifier.
class BasicExamAllRecordDesktopPage : public QWidget {
    Q_OBJECT
public:
    explicit BasicExamAllRecordDesktopPage(QWidget* parent = nullptr);
    ~BasicExamAllRecordDesktopPage() override;

    BasicExamAllRecordDesktopState* state() const { return state_; }

private:
    BasicExamAllRecordDesktopState* state_;
};
