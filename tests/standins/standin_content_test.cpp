#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "standin_http.h"
#include "standin_server.h"

namespace {

struct ContentAnswer {
    QByteArray head;
    QByteArray body;
};

// One raw exchange, so that the test sees the headers exactly as sent.
ContentAnswer contentExchange(quint16 port, const QByteArray& method, const QByteArray& target,
                              const QByteArray& headers = {}) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(2000)) {
        return {};
    }
    socket.write(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
                 "Connection: close\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(2000)) {
        answer += socket.readAll();
    }
    const qsizetype split = answer.indexOf("\r\n\r\n");
    if (split < 0) {
        return {answer, {}};
    }
    return {answer.left(split), answer.mid(split + 4)};
}

QByteArray clipBytes() {
    QFile file(QStringLiteral(SONARA_STANDIN_MEDIA "/zel/voice/compare/nv3.mp4"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The length ffprobe reads from a file's container; nullopt when it reads none.
std::optional<double> contentProbedSeconds(const QString& file) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0) {
        return std::nullopt;
    }
    bool ok = false;
    const double seconds = QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? std::optional(seconds) : std::nullopt;
}

struct ListedVideo {
    std::string address;  // the path as the listing writes it
    std::string file;     // below the content folder
    std::string title;
    std::optional<double> seconds;
};

// The path of a video on this server that a fixture names "http(s)://{standin}/<path>".
std::optional<std::string> standinVideoPathOf(const std::string& address) {
    for (const std::string prefix : {"http://{standin}/", "https://{standin}/"}) {
        if (address.starts_with(prefix) && address.ends_with(".mp4")) {
            return address.substr(prefix.size());
        }
    }
    return std::nullopt;
}

// Every video of this server a listing names, with its listed length where it gives one.
void collectListedVideos(const nlohmann::json& node, std::vector<ListedVideo>& videos) {
    if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            collectListedVideos(item, videos);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    for (const char* key : {"mp4Url", "videoUrl"}) {
        const auto url = node.find(key);
        if (url == node.end() || !url->is_string()) {
            continue;
        }
        const std::optional<std::string> path = standinVideoPathOf(url->get<std::string>());
        if (!path) {
            continue;
        }
        ListedVideo video{"/" + *path, *path,
                          node.value("contentName", node.value("teacherName", "")), std::nullopt};
        if (video.file.starts_with("content/")) {
            video.file = video.file.substr(std::string("content/").size());
        }
        const auto duration = node.find("mp4Duration");
        if (duration != node.end() && duration->is_number()) {
            video.seconds = duration->get<double>();
        }
        videos.push_back(video);
    }
    for (const auto& [key, value] : node.items()) {
        collectListedVideos(value, videos);
    }
}

TEST(StandinContentTest, ServesByteRangesOfAClip) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QByteArray clip = clipBytes();
    ASSERT_GT(clip.size(), 1000);
    const QByteArray size = QByteArray::number(clip.size());
    struct Case {
        const char* range;
        const char* status;
        qsizetype from;
        qsizetype count;
        QByteArray contentRange;
    };
    const Case cases[] = {
        {"", "200", 0, clip.size(), {}},
        {"bytes=0-99", "206", 0, 100, "bytes 0-99/" + size},
        {"bytes=100-", "206", 100, clip.size() - 100,
         "bytes 100-" + QByteArray::number(clip.size() - 1) + "/" + size},
        {"bytes=-10", "206", clip.size() - 10, 10,
         "bytes " + QByteArray::number(clip.size() - 10) + "-" +
             QByteArray::number(clip.size() - 1) + "/" + size},
        {"bytes=500-99999999", "206", 500, clip.size() - 500,
         "bytes 500-" + QByteArray::number(clip.size() - 1) + "/" + size},
        // Not understood: the whole file.
        {"bytes=0-1,5-6", "200", 0, clip.size(), {}},
        {"items=0-1", "200", 0, clip.size(), {}},
    };
    for (const Case& c : cases) {
        const QByteArray header =
            *c.range ? QByteArray("Range: ") + c.range + "\r\n" : QByteArray();
        const ContentAnswer answer =
            contentExchange(server.port(), "GET", "/zel/voice/compare/nv3.mp4", header);
        EXPECT_TRUE(answer.head.startsWith(QByteArray("HTTP/1.1 ") + c.status)) << c.range;
        EXPECT_TRUE(answer.head.contains("Content-Type: video/mp4")) << c.range;
        EXPECT_TRUE(answer.head.contains("Accept-Ranges: bytes")) << c.range;
        EXPECT_EQ(answer.body, clip.mid(c.from, c.count)) << c.range;
        if (!c.contentRange.isEmpty()) {
            EXPECT_TRUE(answer.head.contains("Content-Range: " + c.contentRange)) << c.range;
        }
    }
}

TEST(StandinContentTest, HeadAnnouncesTheLengthAndAnUnsatisfiableRangeIsRefused) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const QByteArray size = QByteArray::number(clipBytes().size());

    const ContentAnswer head = contentExchange(server.port(), "HEAD", "/zel/voice/compare/nv3.mp4");
    EXPECT_TRUE(head.head.startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(head.head.contains("Content-Length: " + size));
    EXPECT_TRUE(head.body.isEmpty());

    const ContentAnswer beyond = contentExchange(server.port(), "GET", "/zel/voice/compare/nv3.mp4",
                                                 "Range: bytes=" + size + "-\r\n");
    EXPECT_TRUE(beyond.head.startsWith("HTTP/1.1 416"));
    EXPECT_TRUE(beyond.head.contains("Content-Range: bytes */" + size));

    const ContentAnswer outside = contentExchange(server.port(), "GET", "/zel/../api/x.mp4");
    EXPECT_TRUE(outside.head.startsWith("HTTP/1.1 404"));
    const ContentAnswer hostOutside =
        contentExchange(server.port(), "GET", "/content/../api/x.mp4");
    EXPECT_TRUE(hostOutside.head.startsWith("HTTP/1.1 404"));
}

TEST(StandinContentTest, ServesThePracticeMediaWhereThePracticePagesAskForThem) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const struct {
        const char* path;
        const char* type;
    } cases[] = {
        {"/zel/voice/common/zh.mp4", "video/mp4"},
        {"/zel/voice/common/v.mp4", "video/mp4"},
        {"/zeltest/test_machine/v3/1.mp3", "audio/mpeg"},
        {"/regionMachineTest/new251209/hunan/v2/voice/3.mp3", "audio/mpeg"},
        {"/zeltest/test_machine/pc/v3/10.mp3", "audio/mpeg"},
        // Under the content host's folder, as the app's settings address it.
        {"/content/zeltest/test_machine/pc/v3/1.mp3", "audio/mpeg"},
        {"/content/regionMachineTest/new251209/hunan/v2/voice/3.mp3", "audio/mpeg"},
        {"/content/zel/voice/common/zh.mp4", "video/mp4"},
        {"/content/zel/voice/compare/nv3.mp4", "video/mp4"},
        {"/content/zeltest/video/duibi/zhou/yunmu/1920/u\u0308n-iong.mp4", "video/mp4"},
        // The exam home's introduction, where its default address points.
        {"/content/zeltest/video/ai/test_ai_exam_ys_250113.mp4", "video/mp4"},
    };
    for (const auto& c : cases) {
        const ContentAnswer answer = contentExchange(server.port(), "HEAD", c.path);
        EXPECT_TRUE(answer.head.startsWith("HTTP/1.1 200")) << c.path << answer.head.constData();
        EXPECT_TRUE(answer.head.contains(QByteArray("Content-Type: ") + c.type)) << c.path;
    }
}

// The pages the remote parameters' web and H5 hosts name, with their queries as the app sends them.
TEST(StandinContentTest, ServesTheAgreementPrivacyAndH5Pages) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const char* pages[] = {
        "/agreement-zeltest.html?platform=lunet",
        "/privacy-zeltest.html?platform=lunet",
        "/privacy-childrenzeltest.html?platform=lunet",
        "/h5/zelTestEnterpriseV3/index.html",
        "/h5/zelBookSale/index1.html",
        "/h5/ad20250929/index.html",
        "/h5/ad20231214/past.html",
    };
    for (const char* page : pages) {
        const ContentAnswer answer = contentExchange(server.port(), "GET", page);
        EXPECT_TRUE(answer.head.startsWith("HTTP/1.1 200")) << page;
        EXPECT_TRUE(answer.head.contains("Content-Type: text/html; charset=utf-8")) << page;
        EXPECT_TRUE(answer.body.contains("<title>")) << page;
    }
}

// The agreement and the two privacy pages are documents of their own, in valid UTF-8, each with
// the sections a learner looks for, none left as a placeholder of the stand-in.
TEST(StandinContentTest, ServesTheAgreementAndPrivacyDocumentsWithTheirSections) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const struct {
        const char* page;
        const char* title;
        QStringList sections;
    } documents[] = {
        {"/agreement-zeltest.html?platform=lunet",
         "用户注册协议",
         {"谁可以使用", "账号", "本程序提供什么", "你不可以做的事", "录音和成绩", "协议的变更"}},
        {"/privacy-zeltest.html?platform=lunet",
         "隐私政策",
         {"保存哪些信息", "保存在哪里", "保存多久", "怎样删除"}},
        {"/privacy-childrenzeltest.html?platform=lunet",
         "儿童隐私保护指引",
         {"监护人同意", "保存哪些信息", "保存在哪里", "保存多久", "监护人怎样删除"}},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.page);
        const ContentAnswer answer = contentExchange(server.port(), "GET", document.page);
        ASSERT_TRUE(answer.head.startsWith("HTTP/1.1 200"));
        EXPECT_TRUE(answer.head.contains("Content-Type: text/html; charset=utf-8"));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString html = utf8.decode(answer.body);
        ASSERT_FALSE(utf8.hasError());
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(html.contains(QStringLiteral("<title>%1</title>").arg(document.title)));
        EXPECT_FALSE(html.contains(QStringLiteral("服务替身")));
        QStringList headings;
        static const QRegularExpression heading(QStringLiteral("<h2>([^<]*)</h2>"));
        for (const QRegularExpressionMatch& match : heading.globalMatch(html)) {
            headings << match.captured(1);
        }
        for (const QString& section : document.sections) {
            EXPECT_TRUE(std::any_of(headings.begin(), headings.end(),
                                    [&section](const QString& h) { return h.contains(section); }))
                << section.toStdString() << " among " << headings.join('|').toStdString();
    }
}

// Each lesson a listing names is served as a file of its own, as long as the listing says.
TEST(StandinContentTest, EveryListedLessonVideoLastsWhatItsListingSays) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const char* listings[] = {"records/video_courses.json", "records/course_details.json",
                              "api/nuvoPay/zelTestCourseV2/getCourse.do.json"};
    std::map<std::string, std::string> titleOfFile;
    for (const char* listing : listings) {
        SCOPED_TRACE(listing);
        QFile source(QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/") +
                     listing);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        std::vector<ListedVideo> videos;
        collectListedVideos(nlohmann::json::parse(source.readAll().toStdString()), videos);
        ASSERT_FALSE(videos.empty());
        for (const ListedVideo& video : videos) {
            SCOPED_TRACE(video.address);
            const auto [known, added] = titleOfFile.emplace(video.file, video.title);
            EXPECT_EQ(known->second, video.title) << "two lessons share one file";
            const auto seconds = contentProbedSeconds(QStringLiteral(SONARA_STANDIN_MEDIA "/") +
                                                      QString::fromStdString(video.file));
            ASSERT_TRUE(seconds.has_value());
            if (video.seconds) {
                EXPECT_NEAR(*seconds, *video.seconds, 0.1);
            } else {
                EXPECT_GT(*seconds, 1.0);
            }
            const ContentAnswer head =
                contentExchange(server.port(), "HEAD", QByteArray::fromStdString(video.address));
            EXPECT_TRUE(head.head.startsWith("HTTP/1.1 200"));
            EXPECT_TRUE(head.head.contains("Content-Type: video/mp4"));
        }
    }
}

