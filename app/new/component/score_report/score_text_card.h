#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// The white card of a report's marked text: the heading with the legend of the mark colours
// (red for `wrongLabel`, orange "不准"), then a light panel under the text's title that the page
// fills with the text and what belongs to it.
class ScoreTextCard : public QWidget {
    Q_OBJECT
public:
    ScoreTextCard(const QString& heading, const QString& wrongLabel, const QString& title,
                  QWidget* parent = nullptr);

    QVBoxLayout* panel() const { return panel_; }

private:
    QVBoxLayout* panel_ = nullptr;
};
