#include "widget/bottom_sheet/bottom_train_feedback_sheet.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/dialog/dialog_card_look.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

const QString kTrainFeedbackSheetTag = QStringLiteral("train_feedback_bottom_sheet");
constexpr QRgb kTrainFeedbackAlarm = 0xFFFF5259;

}  // namespace

TrainFeedbackWidget::TrainFeedbackWidget(QString feedWord, QWidget* parent)
    : DecoratedBox(bottomSheetLook(), parent), feedWord_(std::move(feedWord)) {
    using SizeExtension::sw;
    setFixedWidth(static_cast<int>(sw(SizeExtension::kDesignWidth)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sw(16), sw(12), sw(16), sw(24));
    auto* header = new QHBoxLayout;
    TextSpan title;
    title.style = CustomText::styleOf(font_config::textStyle(font_config::kMediumWeight, 17),
                                      QColor::fromRgba(KXTheme::kBaseTextColor));
    title.text = feedWord_.isEmpty() ? QStringLiteral("报错反馈") : QStringLiteral("报错反馈：");
    if (!feedWord_.isEmpty()) {
        TextStyle word;
        word.color = QColor::fromRgba(kTrainFeedbackAlarm);
        title.children.push_back({feedWord_, word, {}, {}});
    }
    header->addWidget(new TextView(std::move(title)), 1);
    const int iconSize = static_cast<int>(sw(24));
    auto* close = new ImageItem(
        QStringLiteral("assets/image/machine_exam/common_ic_popupclose1.png"), iconSize, iconSize);
    header->addWidget(onCustomClick(close, [] { dismissTrainFeedbackBottomSheet(); }));
    column->addLayout(header);
}

void showTrainFeedbackBottomSheet(const QString& feedWord, std::function<void()> onDismiss) {
    DialogOptions options;
    options.tag = kTrainFeedbackSheetTag;
    options.alignment = Qt::AlignBottom | Qt::AlignHCenter;
    options.useAnimation = true;
    options.onDismiss = std::move(onDismiss);
    showDialogKX(new TrainFeedbackWidget(feedWord), std::move(options));
}

void dismissTrainFeedbackBottomSheet() {
    dismissDialog(kTrainFeedbackSheetTag);
}
