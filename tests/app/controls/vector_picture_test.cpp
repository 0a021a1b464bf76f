/*
 * Checks how a picture behaves when it has nothing to draw with, when its input is unusable, and
 * when a real asset parses. The same bundled SVG serves the first and last case, so the empty
 * result there comes from the unresolved loader and not from the file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include "lib_base/widgets/vector_picture.h"
#include "lib_late/svg_picture.h"
#include "platform/data_module.h"

TEST(VectorPictureTest, WithoutItsModuleAPictureIsEmptyAndTheModuleSaysWhy) {
    QFile file(QStringLiteral(":/assets/image/windows/launchscreen_brand.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    runtime::DataModule module(QStringLiteral("/nonexistent/libsvg_picture.so"),
                               QStringLiteral("SVG"));
    const auto load = reinterpret_cast<SvgPictureEntry>(module.resolve("load_svg_picture"));
    EXPECT_EQ(load, nullptr);
    EXPECT_TRUE(module.error().startsWith("the SVG module cannot be loaded"))
        << module.error().toStdString();

    VectorPicture picture(file.readAll(), load);
    EXPECT_FALSE(picture.isValid());
    EXPECT_TRUE(picture.viewBox().isEmpty());
    // Setting a mode and rendering are both done on the invalid picture on purpose: they must be
    // harmless and leave the canvas equal to the copy taken before painting.
    picture.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage canvas(40, 10, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    const QImage blank = canvas.copy();
    QPainter painter(&canvas);
    picture.render(&painter, QRectF(canvas.rect()));
    painter.end();
    EXPECT_EQ(canvas, blank);
}

TEST(VectorPictureTest, BytesThatAreNoPictureMakeAnInvalidOne) {
    EXPECT_FALSE(VectorPicture(QByteArray("<svg")).isValid());
    EXPECT_FALSE(VectorPicture::fromFile(QStringLiteral(":/assets/nonexistent.svg")).isValid());
    const VectorPicture brand =
        VectorPicture::fromFile(QStringLiteral(":/assets/image/windows/launchscreen_brand.svg"));
    EXPECT_TRUE(brand.isValid());
    EXPECT_EQ(brand.viewBox(), QRectF(0, 0, 203.5, 50));
}
