#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/line_content_entity.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/machine_exam/machine_exam_paper_key.h"
#include "widget/legend_dot.h"

class QCheckBox;
class QVBoxLayout;
class QWidget;
struct MachineExamModel;

// The learner's own figures on the loaded paper, as the exam home's header writes them.
struct MachineExamHeaderValues {
    QString average;  // "??" while there is neither a record nor an average
    int count = 0;
};

// What the exam home's column is built from, and where its controls report.
struct MachineExamSectionsInput {
    const MachineExamModel& exam;
    const std::vector<AiPaper>& records;
    bool showFrequentErrors = true;
    bool showSingleTest = false;
    std::function<void(bool)> onShowFrequentErrors{};
    std::function<void(WrongTabIndex)> onTab{};
    std::function<void(int)> onSingleTest{};
};

// The scrolling column of the exam home: the header, the frequent-error tabs and the four parts
// of the loaded paper with their headings and single-part controls.
namespace MachineExamSections {

// The average rounded to two decimals in its shortest form with at least one decimal.
QString averageText(double average);
// The records of the loaded paper: those of its regional key, else those of its chapter.
MachineExamHeaderValues headerValues(const std::vector<AiPaper>& records, int chapterIndex,
                                     const QString& regionTestIndex);

QWidget* column(const MachineExamSectionsInput& input);
QWidget* topInfo(const MachineExamSectionsInput& input);
QWidget* topInfo2(const MachineExamSectionsInput& input);
QWidget* examTitle(const QString& note, const QString& heading);
// `body` under `heading` with the parts' side margins; either may be none.
void addSection(QVBoxLayout* column, QWidget* heading, QWidget* body);
// The frequent-error switch; `onToggle` hears each new state.
QCheckBox* frequentErrorSwitch(bool on, std::function<void(bool)> onToggle);
// A grey caption over its value, centred.
QWidget* headerCell(const QString& label, QWidget* value);
// One frequent-error tab: bold with an accent underline while selected; a tap reports `index`.
QWidget* frequentErrorTab(const QString& label, WrongTabIndex index, bool selected,
                          std::function<void(WrongTabIndex)> onTab);
QWidget* topic(const QStringList& titles);
// `child` in the white, bordered and rounded box of the parts.
QWidget* bordered(QWidget* child);
// A part's characters or words as a bordered grid, coloured with the chosen frequent errors;
// none for no lines.
QWidget* partGrid(const std::vector<LineContentEntity>& lines, std::optional<int> perRow,
                  bool showFrequentErrors, WrongTabIndex tab, const QString& name);
// A guarded start button of a test: filled with `accent`, or light with the accent's text;
// `sidePadding` in design units around the label.
QWidget* testButton(const QString& label, QColor accent, bool filled, BorderRadius corners,
                    const QString& name, std::function<void()> onTap, qreal sidePadding = 0);

}  // namespace MachineExamSections
