#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "lib_base/widgets/image_item.h"
#include "support/http_test_fixture.h"

using Script = StandinServer::Script;

namespace {

QByteArray redPng() {
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST(ImageSourceKindTest, PicksTheSourceByTheText) {
    QTemporaryDir dir;
    const QString file = dir.filePath("x.png");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(redPng());
    out.close();
    const struct {
        QString source;
        ImageSourceKind kind;
    } cases[] = {
        {"", ImageSourceKind::empty},
        {"https://content.example/a.png", ImageSourceKind::network},
        {"http://content.example/a.png", ImageSourceKind::network},
        {"HTTP://content.example/a.png", ImageSourceKind::asset},
        {file, ImageSourceKind::file},
        {"assets/image/rkl/score_tx_robot.png", ImageSourceKind::asset},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(imageSourceKindOf(c.source), c.kind) << c.source.toStdString();
    }
}

TEST(ImageItemTest, FileLoadsAndBadSourcesShowTheirPlaceholder) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.png");
    const QString bad = dir.filePath("bad.png");
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::WriteOnly));
    goodFile.write(redPng());
    goodFile.close();
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("not a picture");
    badFile.close();
    const struct {
        QString source;
        ImageItem::State state;
        QString placeholder;
    } cases[] = {
        {good, ImageItem::State::ready, ""},
        {bad, ImageItem::State::failed, "error"},
        {"assets/image/none/missing.png", ImageItem::State::failed, "error"},
        {"httpnot-a-url", ImageItem::State::failed, "---"},
        {"ftp://content.example/a.png", ImageItem::State::failed, "error"},
        {"", ImageItem::State::empty, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        ImageItem item(c.source, 40, 20);
        EXPECT_EQ(item.state(), c.state);
        EXPECT_EQ(item.failureText(), c.placeholder);
        EXPECT_EQ(item.size(), QSize(40, 20));
    }
}

class ImageItemNetworkTest : public HttpStandinTest {};

TEST_F(ImageItemNetworkTest, NetworkPictureLoadsOnceAndAFailureShowsDashes) {
    ASSERT_TRUE(server().script(Script("/img/red.png").body(redPng()).contentType("image/png")));
    ASSERT_TRUE(server().script(Script("/img/gone.png").status(404)));
    ImageItem good(base() + "img/red.png", 40, 20);
    ImageItem gone(base() + "img/gone.png", 40, 20);
    EXPECT_EQ(good.state(), ImageItem::State::loading);
    QSignalSpy failed(&gone, &ImageItem::failed);
    QSignalSpy loaded(&good, &ImageItem::loaded);
    good.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return good.state() == ImageItem::State::ready; }, 5000));
    EXPECT_EQ(good.picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded.count() == 1; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 5000));
    EXPECT_EQ(gone.failureText(), "---");

    // The same address again comes from memory, not from the server.
    ASSERT_TRUE(server().reset());
    ImageItem again(base() + "img/red.png", 40, 20);
    EXPECT_EQ(again.state(), ImageItem::State::ready);
    EXPECT_TRUE(server().requests("/img/red.png").isEmpty());
}

TEST_F(ImageItemNetworkTest, EveryFrameShowingANetworkPictureReportsLoaded) {
    ASSERT_TRUE(server().script(Script("/img/frames.png").body(redPng()).contentType("image/png")));
    ImageItem item(base() + "img/frames.png", 40, 20);
    QSignalSpy loaded(&item, &ImageItem::loaded);
    item.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() >= 1; }, 5000));
    const int afterFirst = loaded.count();
    item.repaint();
    QCoreApplication::processEvents();
    EXPECT_GT(loaded.count(), afterFirst);
}
