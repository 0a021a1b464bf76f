#pragma once

#include <QString>

class QWidget;

// The card of one speaking topic: its title on the topics' light background, with an optional
// mark at its right (the exam room marks the chosen topic so).
QWidget* buildSpeechTopicCard(const QString& title, qreal fontSize, QWidget* mark = nullptr);
