#include "widget/bottom_sheet/instensive_train_word_sheet.h"

#include "utils/clog.h"

void showInstensiveTrainWordSheet(QStringList, std::function<void()> onDismiss, TestWord,
                                  std::optional<std::vector<QColor>>) {
    clog(QStringLiteral("the intensive word card is not built yet"));
    if (onDismiss)
        onDismiss();
}

void dismissInstensiveTrainWordSheet() {}
