#include "new/dialog/dialog_region_select.h"

#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "new/route/navigator.h"
#include "new/route/navigator_keys.h"
#include "theme/kx_theme.h"
#include "utils/common_utils.h"
#include "widget/custom_button.h"
#include "widget/picker/rebound_picker.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kDialogWidth = 300;

}  // namespace

QStringList regionSelectRegions() {
    QStringList regions;
    for (const auto& [key, shortName] : common_utils::pinyinToChinese()) {
        regions.append(shortName);
    }
    return regions;
}

DialogRegionSelect::DialogRegionSelect(QStringList regions, QWidget* parent) : QWidget(parent) {
    using SizeExtension::sw;
    setFixedWidth(static_cast<int>(sw(kDialogWidth)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sw(16), sw(16), sw(16), sw(16));
    column->setSpacing(sw(12));
    CustomText::Options titleLook;
    titleLook.alignment = Qt::AlignHCenter;
    column->addWidget(
        new CustomText(QStringLiteral("选择所在地区"), font_config::medium16(), titleLook));
    if (!regions.isEmpty()) {
        ReboundPicker::Options options;
        options.items = std::move(regions);
        options.onChanged = [this](int, const QString& region) { chosen_ = region; };
        options.selectedColor = QColor::fromRgba(KXTheme::kBaseTextColor);
        options.unselectedColor = KXTheme::ff203d40With50();
        options.dividerColor = QColor::fromRgba(0xFFE1E4E6);
        picker_ = new ReboundPicker(std::move(options));
        column->addWidget(picker_);
    }
    CustomText::Options labelLook;
    labelLook.color = Qt::white;
    labelLook.alignment = Qt::AlignHCenter;
    auto* label = new CustomText(QStringLiteral("确定"), font_config::medium16(), labelLook);
    auto* confirm = new CustomButton(label, sw(kDialogWidth - 32), sw(44));
    column->addWidget(onCustomClick(confirm, [this] {
        if (Navigator* root = navigatorKey().currentState()) {
            root->pop(chosen_.isEmpty() ? QVariant() : QVariant(chosen_));
        }
    }));
}

void DialogRegionSelect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal radius = SizeExtension::sw(12);
    painter.drawRoundedRect(rect(), radius, radius);
}
