#pragma once

#include <QColor>
#include <QString>

#include "widget/text/custom_text.h"

// The exam home's dark text colour at an opacity.
QColor examHomeInk(qreal opacity = 1);

// One line of the exam home's text in a weight, design size, colour and optional family.
CustomText* examHomeText(const QString& text, int weight, qreal size, QColor color,
                         const QString& family = {});
// The same text wrapping over as many lines as it needs.
CustomText* examHomeWrappedText(const QString& text, int weight, qreal size, QColor color,
                                Qt::Alignment alignment = Qt::AlignLeft);
