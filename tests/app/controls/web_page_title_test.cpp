#include <gtest/gtest.h>

#include <QCoroTask>
#include <optional>

#include "standin_server.h"
#include "widget/web_view/web_view_utils.h"

TEST(WebPageTitle, ReadsTheTitleInThePagesCharsetOrGivesNone) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    struct Case {
        const char* what;
        int status;
        const char* contentType;
        QByteArray body;
        std::optional<QString> title;
    };
    // The two size rows pin the limit at 128 * 1024 = 131072 bytes. The title element with "at the
    // limit" takes 7 + 12 + 8 = 27 bytes, so 27 fewer spaces make a body of exactly 131072, which
    // is still read. The "large" body has 20 + 131072 = 131092 bytes and gives none, although its
    // title stands at the very start.
    const Case cases[] = {
        {"GBK named in the content type", 200, "text/html; Charset=GBK",
         "<html><head><title> \xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2 </title></head></html>",
         QStringLiteral("中文标题")},
        {"no charset is UTF-8", 200, "text/html",
         "<html><head><title>\n  普通话测试\n</title></head><body></body></html>",
         QStringLiteral("普通话测试")},
        {"invalid UTF-8", 200, "text/html; charset=utf-8",
         "<html><head><title>\xFF\xFE broken</title></head></html>", std::nullopt},
        {"no title element", 200, "text/html", "<html><body><p>no title</p></body></html>",
         std::nullopt},
        {"the first title counts", 200, "text/html",
         "<title>first</title><svg><title>second</title></svg>", QStringLiteral("first")},
        {"an unknown charset", 200, "text/html; charset=no-such-set", "<title>x</title>",
         std::nullopt},
        {"not found", 404, "text/html", "<title>missing</title>",
         QStringLiteral("Error: HTTP 404")},
        {"server error", 500, "text/html", "", QStringLiteral("Error: HTTP 500")},
        {"a page over the size limit", 200, "text/html",
         "<title>large</title>" + QByteArray(128 * 1024, ' '), std::nullopt},
        {"a page at the size limit", 200, "text/html",
         "<title>at the limit</title>" + QByteArray(128 * 1024 - 27, ' '),
         QStringLiteral("at the limit")},
        {"a title inside deeply nested elements", 200, "text/html",
         QByteArray("<div>").repeated(5000) + "<title>deep</title>", QStringLiteral("deep")},
        {"unclosed tags around the title", 200, "text/html",
         QByteArray("<b><i><p>").repeated(1000) + "<title>kept</title>" +
             QByteArray("</x>").repeated(1000),
         QStringLiteral("kept")},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own path, so an answer scripted for one row cannot serve another.
        const QString path = QStringLiteral("/title/%1.html").arg(index++);
        ASSERT_TRUE(server.script(
            StandinServer::Script(path).status(c.status).contentType(c.contentType).body(c.body)));
        EXPECT_EQ(QCoro::waitFor(WebViewUtils::getWebPageTitle(server.url(path).toString())),
                  c.title);
    }
}

// The last address does have the http scheme; it covers a connection that fails, which gives none
// and not the error text that a bad status gives.
TEST(WebPageTitle, FetchesOnlyHttpAddresses) {
    for (const char* address : {"file:///etc/hostname", "qrc:/qtwebchannel/qwebchannel.js",
                                "not an address", "http://127.0.0.1:1/unreachable"}) {
        EXPECT_EQ(QCoro::waitFor(WebViewUtils::getWebPageTitle(QString::fromLatin1(address))),
                  std::nullopt)
            << address;
    }
}
