#pragma once

#include <functional>

#include <QWidget>

#include "entity/ai_paper.h"
#include "new/model/zel_test_duxue_tasks_model.h"

struct MachineResultModel;

// The follow-ups of a finished exam under the mobile result page: "再测一次" for a learner
// without an organisation, "老师点评详情" once a teacher's comment is in, and "错字重测" when the
// exam has a wrong-word retest set.
class MachineResultBottomBar : public QWidget {
    Q_OBJECT
public:
    // Which form the bar takes: with the retest set or without.
    enum class Form { plain, wrongWord };

    MachineResultBottomBar(const MachineResultModel& model, const AiPaper& aiPaper,
                           QWidget* parent = nullptr);

    Form form() const { return form_; }
    // The buttons shown, by name: "testAgain", "taskComment", "wrongWordRetest"; for tests.
    QWidget* button(const QString& name) const;

    // Sits the same paper again, in place of the result page: the exam room on its paper (and
    // province) for an exam-room result, else a fast or full test of the exam home's paper.
    static void testAgain(const AiPaper& aiPaper);
    // The teacher's comment as a bottom sheet.
    static void showTaskComment(const ZelTestDuxueTasksDataStudentTaskDetailComment& comment);
    // The bar's rounded button, 44 high: filled with the accent colour or outlined in it.
    static QWidget* roundButton(const QString& label, bool filled);
    // `picture` (24 x 24) over "再测一次".
    static QWidget* testAgainIcon(const QString& picture);

private:
    QWidget* _buildBottomViewNoWrongWord(const MachineResultModel& model, bool showTestAgain,
                                         bool hasComment);
    QWidget* _buildBottomViewHasWrongWord(const MachineResultModel& model, bool showTestAgain,
                                          bool hasComment);
    QWidget* named(QWidget* button, const QString& name);

    AiPaper aiPaper_;
    Form form_ = Form::plain;
};
