/*
 * Stacks five pictures in a scroll view above a bar that leads back. The scroll view takes the
 * height the bar leaves, so the bar stays in place while the pictures move under the finger.
 */
#include "page/exam/machine_exam/area_paper/area_paper_intro_page.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

QWidget* AreaPaperIntroPage::buildUI() {
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* pictures = new QWidget();
    auto* list = new QVBoxLayout(pictures);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // The number goes into both the asset's file name and the object name, so 1 gives
    // "regionpaper_img_explain1.png" and "introPicture1"; the bound has to agree with the pictures
    // shipped.
    for (int n = 1; n <= 5; ++n) {
        // The pictures are drawn 360 by 240 (scaled), across the page.
        auto* picture = new ImageItem(
            QStringLiteral("assets/image/areaPaper/regionpaper_img_explain%1.png").arg(n),
            SizeExtension::setWidth(360), SizeExtension::setWidth(240));
        picture->setObjectName(QStringLiteral("introPicture%1").arg(n));
        list->addWidget(picture, 0, Qt::AlignHCenter);
    }
    // Leaves a gap under the last picture, so that it does not end directly on the bar.
    list->addSpacing(qRound(SizeExtension::setWidth(48)));
    auto* scroll = new KXScrollView(pictures);
    scroll->setObjectName(QStringLiteral("introScroll"));
    column->addWidget(scroll, 1);

    BoxDecoration look;
    look.color = QColor::fromRgba(0xFF5B3A29);
    auto* bar = new DecoratedBox(look);
    bar->setFixedHeight(qRound(SizeExtension::setWidth(48)));
    auto* row = new QVBoxLayout(bar);
    row->addWidget(
        new CustomText(QStringLiteral("返回练习"),
                       font_config::textStyle(font_config::kBoldWeight, 16), QColor(Qt::white)),
        0, Qt::AlignCenter);
    // The handler captures nothing, so it does not depend on this page still being alive.
    QWidget* back = onCustomClick(bar, [] { ones().back(); });
    back->setObjectName(QStringLiteral("backToPractice"));
    column->addWidget(back);
    return page;
}
