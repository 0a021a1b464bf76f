#pragma once

#include <QRgb>
#include <QString>

class QWidget;

// A coloured dot before its grey label, as the result and paper legends show their marks.
QWidget* legendDot(QRgb color, const QString& label);
