#pragma once

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

// A row of a points list. The rows of one list stack into one card 18 in from each side: the
// first row rounds its top corners, the last its bottom ones (a single row all four).
QWidget* pointsListRow(QWidget* content, const QMarginsF& padding, const QColor& background,
                       int index, int count);

// A field as shown in a row: "-" when the reply lacked it (or, for a text, left it empty).
QString pointsFieldText(const std::optional<QString>& text);
QString pointsFieldText(const std::optional<int64_t>& number);
