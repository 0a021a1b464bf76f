#pragma once

#include <QString>

class QWidget;

// The pill naming the paper or content a desktop practice page shows, with its "更换" mark; the
// page makes it clickable.
QWidget* paperPill(const QString& name);
