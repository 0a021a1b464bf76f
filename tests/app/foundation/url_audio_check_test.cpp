#include <gtest/gtest.h>

#include <QCoroTask>

#include "foundation/utils_loopback_server.h"
#include "utils/url_utils.h"

namespace {

bool isAudio(const QString& address) {
    return QCoro::waitFor(UrlUtils::isValidAudioUrl(address));
}

TEST(UrlAudioCheckTest, AudioIsRecognisedByTypeExtensionOrFrameSync) {
    LoopbackHttpServer server;
    server.route("/typed", {200, "Audio/MPEG", "x"});
    server.route("/a.MP3", {200, "text/plain", "hello", 405});
    server.route("/a.mp3?v=1", {200, "text/plain", "hello"});
    server.route("/sync", {200, "application/octet-stream", QByteArray("\xFF\xF3\x44\x00\x01", 5)});
    server.route("/short", {200, "application/octet-stream", QByteArray("\xFF\xF3\x44\x00", 4)});
    server.route("/page", {200, "text/html", "<html></html>"});
    server.route("/gone.mp3", {404, "text/plain", "missing"});

    EXPECT_TRUE(isAudio(server.url("/typed")));
    EXPECT_TRUE(isAudio(server.url("/a.MP3")));
    EXPECT_FALSE(isAudio(server.url("/a.mp3?v=1")));
    EXPECT_TRUE(isAudio(server.url("/sync")));
    EXPECT_FALSE(isAudio(server.url("/short")));
    EXPECT_FALSE(isAudio(server.url("/page")));
    EXPECT_FALSE(isAudio(server.url("/gone.mp3")));
}

TEST(UrlAudioCheckTest, ConnectionFailuresAnswerFalse) {
    quint16 closedPort = 0;
    {
        LoopbackHttpServer server;
        closedPort = server.port();
    }
    EXPECT_FALSE(isAudio(QString("http://127.0.0.1:%1/a.mp3").arg(closedPort)));
}

}  // namespace
