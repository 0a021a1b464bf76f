#pragma once

#include <QFuture>

// The mobile tip on how the frequent wrong words come and go, with "知道了", on the root
// navigator; completes once the sheet has closed.
QFuture<void> showFrequentWordTipSheet();
