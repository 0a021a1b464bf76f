#pragma once

#include <QString>
#include <QWidget>

// One figure of the invitation results: the value in large semi-bold type followed by its unit
// in small type, the label centred below. Placed in a row, each takes an equal share.
class InviteStatItem : public QWidget {
    Q_OBJECT
public:
    InviteStatItem(const QString& value, const QString& unit, const QString& label,
                   QWidget* parent = nullptr);
};
