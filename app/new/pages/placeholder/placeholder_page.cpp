#include "new/pages/placeholder/placeholder_page.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

PlaceholderPage::PlaceholderPage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(dialogText(kText,
                                 dialogTextStyle(font_config::kNormalWeight, 14,
                                                 QColor::fromRgba(KXTheme::kBaseTextColor)),
                                 Qt::AlignCenter),
                      0, Qt::AlignCenter);
}
