#include "new/pages/start/start_page.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/carousel/image_carousel.h"
#include "lib_base/widgets/image_item.h"

using SizeExtension::sw;

namespace {

// The start's pictures are kept rasterised across starts: drawing them from their vectors cost
// each start's first frame most of its drawing. A translucent picture composited through its
// raster rounds a few pixels by a level or two against drawing it straight onto the background.
ImageItem::Options startBackgroundOptions() {
    ImageItem::Options options;
    options.fit = BoxFit::fill;
    options.drawnEachPaint = true;  // until kept
    options.rasterCache = &appContext().pictureRasters();
    return options;
}

ImageItem::Options startPictureOptions(qreal width, qreal height) {
    ImageItem::Options options;
    options.width = width;
    options.height = height;
    options.drawnEachPaint = true;  // until kept
    options.rasterCache = &appContext().pictureRasters();
    return options;
}

}  // namespace

QWidget* StartPage::onBuild() {
    auto* page = new QWidget();
    auto* layers = new QStackedLayout(page);
    layers->setStackingMode(QStackedLayout::StackAll);

    layers->addWidget(
        new ImageItem(QStringLiteral("assets/image/windows/common_bg_homepage@3x.png"),
                      startBackgroundOptions()));
    auto* column = new QWidget();
    auto* items = new QVBoxLayout(column);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);  // the margins between the pictures are the only gaps
    items->addStretch();
    items->addWidget(new ImageItem(QStringLiteral("assets/image/windows/launchscreen_img@3x.png"),
                                   startPictureOptions(sw(328), sw(456))),
                     0, Qt::AlignHCenter);
    items->addSpacing(int(sw(25)));
    items->addWidget(new ImageCarousel(appContext().pictureRasters()), 0, Qt::AlignHCenter);
    items->addSpacing(int(sw(28)));
    items->addWidget(new ImageItem(QStringLiteral("assets/image/windows/launchscreen_brand@3x.png"),
                                   startPictureOptions(sw(203.5), sw(50))),
                     0, Qt::AlignHCenter);
    items->addStretch();
    layers->addWidget(column);

    layers->setCurrentWidget(column);
    return page;
}
