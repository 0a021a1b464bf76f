#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>

#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/floating_shadow.h"

namespace {

const QRect kBox(50, 50, 100, 40);

// The page below a floating box once the box's shadow is painted on it.
QImage pageUnder(const QWidget& box) {
    QImage page(200, 200, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    paintFloatingShadow(painter, box, kBox);
    return page;
}

std::unique_ptr<QWidget> boxWith(QList<BoxShadow> shadows) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(4);
    look.boxShadow = std::move(shadows);
    auto box = std::make_unique<DecoratedBox>(look);
    box->resize(kBox.size());
    box->show();
    return box;
}

const BoxShadow kSoftShadow{QColor(0, 0, 0, 77), QPointF(0, 2), 7};

TEST(FloatingShadowTest, APopupsShadowFallsOnThePageAroundIt) {
    const QImage page = pageUnder(*boxWith({kSoftShadow}));
    const int middle = kBox.center().x();
    // Below the box, where the shadow is offset to, it is darkest next to the edge and fades.
    const int nearEdge = qRed(page.pixel(middle, kBox.bottom() + 2));
    const int further = qRed(page.pixel(middle, kBox.bottom() + 7));
    EXPECT_LT(nearEdge, 235);
    EXPECT_LT(nearEdge, further);
    // Beside the box too, and nothing beyond the blur.
    EXPECT_LT(qRed(page.pixel(kBox.right() + 2, kBox.center().y())), 250);
    EXPECT_EQ(page.pixel(middle, kBox.bottom() + 20), QColor(Qt::white).rgb());
}

TEST(FloatingShadowTest, NothingIsPaintedForABoxWithoutShadowOrAPlainWidget) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    } cases[] = {
        {"box without shadows", [] { return boxWith({}); }},
        {"plain widget", [] { return std::make_unique<QWidget>(); }},
        {"hidden box",
         [] {
             auto box = boxWith({kSoftShadow});
             box->hide();
             return box;
         }},
    };
    for (const Case& c : cases) {
        const QImage page = pageUnder(*c.make());
        EXPECT_EQ(page.pixel(kBox.center().x(), kBox.bottom() + 2), QColor(Qt::white).rgb())
            << c.name;
    }
}

}  // namespace
