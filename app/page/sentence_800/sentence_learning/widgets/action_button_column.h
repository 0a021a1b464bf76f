#pragma once

#include <functional>

#include <QString>

class QWidget;

// The look both round action buttons share: their box over a label, the whole column tappable.
// `gap` is in design units.
QWidget* actionButtonColumn(QWidget* box, const QString& label, qreal gap,
                            std::function<void()> onTap);
