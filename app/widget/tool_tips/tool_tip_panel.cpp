/*
 * Builds a panel as a column: a head fixed at 40 high, then a body that stretches over the rest
 * down to `bottomGap`.
 */
#include "widget/tool_tips/tool_tip_panel.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

// The label has no parent yet; toolTipPanel()'s layout adopts it when it is passed as the head.
QWidget* toolTipTitle(const QString& title) {
    auto* label = new QLabel(title);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #203D40; font-size: 16px; font-weight: bold;"));
    return label;
}

QWidget* toolTipPanel(QWidget* head, QWidget* body, int bottomGap) {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, bottomGap);
    layout->setSpacing(0);
    head->setFixedHeight(40);
    layout->addWidget(head);
    layout->addWidget(body, 1);
    return panel;
}
