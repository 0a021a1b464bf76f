#pragma once

#include <functional>

#include <QString>

#include "page/exam/machine_exam/machine_exam_paper_key.h"

class QWidget;
struct MachineExamModel;

// What the paper view's sections are built from, and where their controls report.
struct PaperViewSectionsInput {
    explicit PaperViewSectionsInput(const MachineExamModel& model) : exam(model) {}

    const MachineExamModel& exam;
    bool showFrequentWrong = true;
    std::function<void(bool)> onShowFrequentWrong;
    std::function<void(WrongTabIndex)> onTab;
};

// The sections of the desktop paper view: the learner's standing on the paper, the choice of
// frequent-error colouring and the four parts in exam order.
namespace PaperViewSections {

// The own average: "??" while there is neither an average nor a result.
QString averageText(const MachineExamModel& exam);

// Own average, test count and the frequent-error switch, side by side.
QWidget* topInfo(const PaperViewSectionsInput& input);
// The frequent-error tabs ("我的常错" only for a learner with results) and the colour legend.
QWidget* topInfo2(const PaperViewSectionsInput& input);
// The four parts with their headings.
QWidget* parts(const PaperViewSectionsInput& input);

}  // namespace PaperViewSections
