#pragma once

#include <QFuture>

// The mobile tip on how the frequent wrong words come and go, with "知道了", on the root
// navigator `shownFrom` lies on; completes once the sheet has closed.
QFuture<void> showFrequentWordTipSheet(const QWidget* shownFrom);
