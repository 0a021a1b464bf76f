#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QString>

#include "database/train_types.h"
#include "entity/train_data.h"

class QWidget;

namespace machine_exam_record {

inline const QColor kTextColor = QColor::fromRgba(0xFF203D40);
inline const QColor kTextColorHalf = QColor::fromRgba(0x80203D40);
inline const QColor kTextColorQuarter = QColor::fromRgba(0x40203D40);
inline const QColor kMainColor = QColor::fromRgba(0xFF2BC5D6);

}  // namespace machine_exam_record

// The kind of a statistics cell: only the frequent-word count leads on to its page.
enum class RecordCountCell { plain, frequentWords };

// The statistics bar of a record list: three values of `trainData` (zeros without one).
QWidget* countWidget(TestResultType type, const std::optional<TrainData>& trainData,
                     std::optional<int> wrongWordCount);
QWidget* testCountWidget(int64_t count, int64_t wrongWordCount, double avgScore);
QWidget* trainCountWidget(int64_t count, int64_t wordCount, double avgScore);
// A value over its label; a frequent-word cell opens the frequent-word page when tapped.
QWidget* recordCount(const QString& value, const QString& label, RecordCountCell cell);
// "-" for 0, else the count, or the average with its decimals (one at least).
QString recordCountValue(int64_t value);
QString recordCountValue(double value);

// What an empty list shows; a tap runs the kind's action button.
QWidget* noDataWidget(TestResultType type);
// The retention note under a list.
QWidget* recordTip();

// The rounded button in the main colour, 44 high, with its title in white.
QWidget* recordMainButton(const QString& title);

// The bodies of the delete confirmation and of the dialog for records kept without details.
QWidget* recordDeleteConfirmContent();
QWidget* recordNoDetailsContent(TestResultType type);
