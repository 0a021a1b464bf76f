#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

// The program's look (its font family list and scroll bar) given to the whole application as
// the start-up gives it, for as long as the scope lives; the test process's own look after it.
class ApplicationLookScope {
public:
    ApplicationLookScope();
    ~ApplicationLookScope();
    ApplicationLookScope(const ApplicationLookScope&) = delete;
    ApplicationLookScope& operator=(const ApplicationLookScope&) = delete;

private:
    QFont font_;
    QString styleName_;
};

// One run of text as a widget paints it, with the family the font it is painted in resolves to.
struct DrawnText {
    QString text;
    QString family;
};

// Every text `widget` and its visible descendants paint, in painting order.
std::vector<DrawnText> drawnTexts(QWidget& widget);

// The family the program's own font list resolves to on this machine.
QString programFamily();

// For each visible scroll bar under `widget` that is not the program's slim bar (its style gives
// it step buttons, or it is thicker or thinner), the class of the scroll area it belongs to.
QStringList notSlimScrollBars(QWidget& widget);
