#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "new/enums/desktop_load_status.h"

class DelayScheduler;
class DesktopLoadStateView;

// Small views the personal centre's cards share.

// `control` at the far right of a card's title row.
QWidget* mineTitleControl(QWidget* control);
// A framed, rounded button: its label, then an icon when one is given.
QWidget* mineFramedButton(const QString& label, const QString& icon, std::function<void()> onTap);
// The empty picture over "暂时没有相关记录哦", centred in the space it is given.
QWidget* mineEmptyRecords();
// The "没有更多了" line under a list.
QWidget* mineNoMoreLine();
// A table row of equal columns on the shade of its position (even rows white).
QWidget* mineTableRow(int index, const std::vector<QWidget*>& cells, qreal height);
// A cell of plain text for a table row.
QWidget* mineTableText(const QString& text, int weight = 400);
// `body` behind the load state of its card: the loading or failed view `height` (logical
// pixels) high, with `onRetry` on its button; its animation runs on `delays`.
DesktopLoadStateView* mineLoadArea(DesktopLoadStatus status, qreal height,
                                   std::function<void()> onRetry, QWidget* body,
                                   DelayScheduler& delays);
