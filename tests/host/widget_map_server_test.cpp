/*
 * Checks the text map of visible widgets and the local socket server that hands it out. A small
 * window with known geometry is shown first, and the tests wait until it is exposed because the
 * map lists what is really on screen. One test reads the map directly, one fetches it over a
 * socket, and the last makes sure the server does not take over a path that holds an ordinary
 * file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLocalSocket>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "widget_map_server.h"

namespace {

using host::DescribeVisibleWidgets;
using host::WidgetMapServer;

// A window at 100,50 holding a label, a named button, a hidden label and a scroll area whose
// second label lies below what the area shows.
class WidgetMapWindow {
public:
    WidgetMapWindow() {
        window.setGeometry(100, 50, 400, 300);
        auto* label = new QLabel(QStringLiteral("开始\t测试"), &window);
        label->setGeometry(10, 20, 80, 30);
        auto* button = new QPushButton(QStringLiteral("确定"), &window);
        button->setObjectName(QStringLiteral("confirm"));
        button->setGeometry(200, 20, 100, 40);
        auto* hidden = new QLabel(QStringLiteral("隐藏"), &window);
        hidden->setGeometry(10, 60, 80, 30);
        hidden->hide();
        auto* scroller = new QScrollArea(&window);
        // Without a frame or scroll bars the visible part is exactly the 200 by 100 set below, so
        // the clipped box can be worked out by hand.
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setGeometry(10, 100, 200, 100);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* column = new QWidget();
        column->resize(200, 400);
        auto* cut = new QLabel(QStringLiteral("一半"), column);
        cut->setGeometry(0, 80, 100, 40);
        auto* below = new QLabel(QStringLiteral("看不见"), column);
        below->setGeometry(0, 300, 100, 40);
        // The scroll area takes ownership of the column; the other widgets are children of the
        // window and are deleted with it.
        scroller->setWidget(column);
        window.show();
    }

    QWidget window;
};

TEST(WidgetMapTest, ListsWhatShowsWithItsScreenBoxAndText) {
    WidgetMapWindow shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    const QString map = QString::fromUtf8(DescribeVisibleWidgets());

    // The box is in screen coordinates: 100 + 10 and 50 + 20. The empty field is the missing
    // object name, and the tab inside the label's text becomes a space, since tabs separate the
    // fields.
    EXPECT_TRUE(map.contains(QStringLiteral("110 70 80 30\tQLabel\t\t开始 测试\n")))
        << map.toStdString();
    EXPECT_TRUE(map.contains(QStringLiteral("300 70 100 40\tQPushButton\tconfirm\t确定\n")));
    // Only the part the scroll area shows, down to its lower edge at 250.
    EXPECT_TRUE(map.contains(QStringLiteral("110 230 100 20\tQLabel\t\t一半\n")));
    EXPECT_FALSE(map.contains(QStringLiteral("隐藏")));
    EXPECT_FALSE(map.contains(QStringLiteral("看不见")));
}

TEST(WidgetMapTest, AnswersEveryConnectionWithTheMap) {
    WidgetMapWindow shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WidgetMapServer server;
    const QString path = folder.filePath(QStringLiteral("widgets"));
    ASSERT_TRUE(server.listen(path));

    // The second round shows that the server goes on listening after it has served a client.
    for (int connection = 0; connection < 2; ++connection) {
        QLocalSocket client;
        client.connectToServer(path);
        QByteArray answer;
        // Server and client share this thread, so the wait has to run the event loop for either to
        // progress. The server closing the connection marks the end of the answer.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                answer += client.readAll();
                return client.state() == QLocalSocket::UnconnectedState;
            },
            10000));
        // Picks up bytes that arrived between the last read and the disconnect.
        answer += client.readAll();
        EXPECT_TRUE(answer.contains("\tQPushButton\tconfirm\t确定\n")) << answer.toStdString();
    }
}

TEST(WidgetMapTest, LeavesAFileInItsPlaceAlone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();

    WidgetMapServer server;
    // Listening must fail here without removing or emptying the file, which is read back below.
    EXPECT_FALSE(server.listen(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
}

}  // namespace
