#pragma once

#include <functional>

#include <QWidget>

#include "entity/ai_paper.h"

struct MachineResultModel;
struct MockExamServices;
class TaskSet;

// The follow-ups of a finished exam under the mobile result page: "再测一次" for a learner
// without an organisation, "老师点评详情" once a teacher's comment is in, and "错字重测" when the
// exam has a wrong-word retest set.
class MachineResultBottomBar : public QWidget {
    Q_OBJECT
public:
    // Which form the bar takes: with the retest set or without.
    enum class Form { plain, wrongWord };

    MachineResultBottomBar(const MachineResultModel& model, const AiPaper& aiPaper,
                           const MockExamServices& services, QWidget* parent = nullptr);

    Form form() const { return form_; }
    // The buttons shown, by name: "testAgain", "taskComment", "wrongWordRetest"; for tests.
    QWidget* button(const QString& name) const;

    // Sits the same paper again, in place of the result page: the exam room on its paper (and
    // province) for an exam-room result, else a fast or full test of the exam home's paper.
    static void testAgain(const AiPaper& aiPaper, TaskSet& tasks);

private:
    QWidget* _buildBottomViewNoWrongWord(const MachineResultModel& model, bool showTestAgain,
                                         bool hasComment);
    QWidget* _buildBottomViewHasWrongWord(const MachineResultModel& model, bool showTestAgain,
                                          bool hasComment);
    QWidget* named(QWidget* button, const QString& name);

    AiPaper aiPaper_;
    const MockExamServices& services_;
    Form form_ = Form::plain;
};
