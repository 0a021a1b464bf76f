/*
 * Checks what the server sends as files and pages: byte ranges, headers and types of media, the
 * HTML documents, the addresses written into fixtures, and lesson videos against the lengths their
 * listings give. contentExchange() speaks HTTP over a bare socket, so the tests judge the headers
 * as they come; lengths are read by running ffprobe on files on disk. For the listings,
 * collectListedVideos() gathers the addresses from the JSON, and each is then probed as a file and
 * asked of the server. The last test runs the Python renderer itself, so ffprobe and python3 must
 * be on the path.
 */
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

// The head runs from the status line to the last header, without the blank line; both parts are
// empty when no connection was made, so checks on the head then fail.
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
    // The extra headers go in as they are, so each must end with \r\n. Asking for the connection
    // to be closed is what ends the read loop below promptly: on a connection kept open the loop
    // would wait out its two seconds after the last bytes.
    socket.write(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
                 "Connection: close\r\n\r\n");
    QByteArray answer;
    while (socket.waitForReadyRead(2000)) {
        answer += socket.readAll();
    }
    const qsizetype split = answer.indexOf("\r\n\r\n");
    // Without a blank line the bytes count as head, so a cut-off answer still shows in the checks.
    if (split < 0) {
        return {answer, {}};
    }
    return {answer.left(split), answer.mid(split + 4)};
}

// The clip as it lies on disk, to compare with what the server sends; empty when it cannot be
// opened, which the range test rules out first by asking for more than 1000 bytes.
QByteArray clipBytes() {
    QFile file(QStringLiteral(SONARA_STANDIN_MEDIA "/zel/voice/compare/nv3.mp4"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The length ffprobe reads from a file's container; nullopt when it reads none.
std::optional<double> contentProbedSeconds(const QString& file) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file});
    // Also covers an ffprobe that cannot be started, as waitForFinished() is false then.
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0) {
        return std::nullopt;
    }
    bool ok = false;
    // trimmed() takes off the line end; a text such as N/A leaves ok false and gives nullopt.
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
        // An address on another host, or one with something after .mp4, is passed over. The path
        // comes back without its leading slash.
        if (address.starts_with(prefix) && address.ends_with(".mp4")) {
            return address.substr(prefix.size());
        }
    }
    return std::nullopt;
}

// Every video of this server a listing names, with its listed length where it gives one.
void collectListedVideos(const nlohmann::json& node, std::vector<ListedVideo>& videos) {
    // Walks the tree depth first. Arrays just pass on to their items, and plain values end the
    // walk.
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
    // Goes on into the members even when this object named a video itself, so that lessons nested
    // in it are found too.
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
    // For a clip of 2000 bytes, bytes=100- runs from 100 to 1999 and is 1900 long, bytes=-10
    // covers 1990 to 1999, and an end past the clip is cut to 1999. from and count say which part
    // of the clip the body must equal.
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
        // An empty range sends no Range header at all, which is the plain 200 case.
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

    // HEAD has to give the length a GET would have, with no body after it.
    const ContentAnswer head = contentExchange(server.port(), "HEAD", "/zel/voice/compare/nv3.mp4");
    EXPECT_TRUE(head.head.startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(head.head.contains("Content-Length: " + size));
    EXPECT_TRUE(head.body.isEmpty());

    // The last byte is at size - 1, so a range from size on holds nothing; the refusal still tells
    // the full length, after a * in place of a range.
    const ContentAnswer beyond = contentExchange(server.port(), "GET", "/zel/voice/compare/nv3.mp4",
                                                 "Range: bytes=" + size + "-\r\n");
    EXPECT_TRUE(beyond.head.startsWith("HTTP/1.1 416"));
    EXPECT_TRUE(beyond.head.contains("Content-Range: bytes */" + size));

    // The bare socket sends the .. as written, where a URL class may resolve it first, so the
    // server has to deal with it itself.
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
    // The query must not count as part of the file name: the first three pages are asked for with
    // one.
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
        // Storing the result as a QString is what runs the decoding, so hasError() tells something
        // only after this line.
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
            // A heading may hold more than the section's name, such as a number before it.
            EXPECT_TRUE(std::any_of(headings.begin(), headings.end(),
                                    [&section](const QString& h) { return h.contains(section); }))
                << section.toStdString() << " among " << headings.join('|').toStdString();
        }
    }
}

// What the server made of each fixture text of `texts`, asked at `url` (a fixture folder of the
// test's own whose one reply holds them).
QStringList contentRewritten(const QUrl& url, const QString& caFile) {
    QNetworkRequest request(url);
    // The server's certificate authority is added to the default ones for this request alone;
    // without it the handshake on the TLS listener would fail.
    if (!caFile.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromPath(caFile));
        request.setSslConfiguration(tls);
    }
    QStringList texts;
    for (const QJsonValue& text : QJsonDocument::fromJson(send(request).body).array()) {
        texts.append(text.toString());
    }
    return texts;
}

TEST(StandinContentTest, FixtureAddressesNameTheListenerOfTheirScheme) {
    const QStringList fixtures{"http://{standin}/a", "https://{standin}/b", "{standin}/c",
                               "ws://{standin}/d", "x https://{standin}/e http://{standin}/f"};
    // Declared before the servers, so that the folder is removed after they are gone.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The server finds /rewrite/cases as api/rewrite/cases.json below its data folder.
    ASSERT_TRUE(QDir(data.path()).mkpath("api/rewrite"));
    QFile fixture(data.filePath("api/rewrite/cases.json"));
    ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
    fixture.write(QJsonDocument(QJsonArray::fromStringList(fixtures)).toJson());
    fixture.close();

    StandinServer plainOnly({"--data", data.path()});
    StandinServer both({"--data", data.path()}, StandinServer::Tls::on);
    ASSERT_TRUE(plainOnly.isRunning());
    ASSERT_TRUE(both.isRunning());
    const QString p = QString::number(both.port());
    const QString t = QString::number(both.tlsPort());
    const QString alone = QString::number(plainOnly.port());
    const struct {
        const char* name;
        QUrl url;
        QString caFile;
        QStringList expected;
    } cases[] = {
        {"plain listener",
         both.url("/rewrite/cases"),
         {},
         {"http://127.0.0.1:" + p + "/a", "https://127.0.0.1:" + t + "/b", "127.0.0.1:" + p + "/c",
          "ws://127.0.0.1:" + p + "/d",
          "x https://127.0.0.1:" + t + "/e http://127.0.0.1:" + p + "/f"}},
        {"TLS listener by name",
         QUrl("https://localhost:" + t + "/rewrite/cases"),
         both.caFile(),
         {"http://localhost:" + p + "/a", "https://localhost:" + t + "/b", "localhost:" + t + "/c",
          "ws://localhost:" + t + "/d",
          "x https://localhost:" + t + "/e http://localhost:" + p + "/f"}},
        // With no TLS listener an https address keeps the host it was asked on.
        {"no TLS listener",
         plainOnly.url("/rewrite/cases"),
         {},
         {"http://127.0.0.1:" + alone + "/a", "https://127.0.0.1:" + alone + "/b",
          "127.0.0.1:" + alone + "/c", "ws://127.0.0.1:" + alone + "/d",
          "x https://127.0.0.1:" + alone + "/e http://127.0.0.1:" + alone + "/f"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contentRewritten(c.url, c.caFile), c.expected) << c.name;
    }
}

// Each lesson a listing names is served as a file of its own, as long as the listing says.
TEST(StandinContentTest, EveryListedLessonVideoLastsWhatItsListingSays) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    const char* listings[] = {"records/video_courses.json", "records/course_details.json",
                              "api/nuvoPay/zelTestCourseV2/getCourse.do.json"};
    // Outside the loop over the listings, so that a file named in two of them must carry the same
    // title in both.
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
            // emplace() leaves an existing entry alone, so known holds the title seen first for
            // this file, and the comparison is trivially true for a new one.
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

// The default exit code of -1 marks a run whose description could not be written or that did not
// start or finish in time, as apart from the renderer's own 0 and 1.
struct RenderRun {
    int exitCode = -1;
    QString errors;
    QStringList files;  // what the folder holds afterwards
};

// The description is saved in the same folder the result is listed from, so description.json is
// among the files after a finished run.
RenderRun renderLessonVideo(const QTemporaryDir& folder, const nlohmann::json& description) {
    QFile file(folder.filePath(QStringLiteral("description.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(description.dump().c_str()) < 0) {
        return {};
    }
    // Flushes the description to disk before Python opens it.
    file.close();
    QProcess render;
    render.start(
        QStringLiteral("python3"),
        {QStringLiteral(SONARA_TEST_SOURCE_DIR "/../scripts/standin_media/render_lesson_video.py"),
         file.fileName()});
    if (!render.waitForFinished(60000)) {
        return {};
    }
    return {render.exitCode(), QString::fromUtf8(render.readAllStandardError()),
            QDir(folder.path()).entryList(QDir::Files, QDir::Name)};
}

TEST(StandinContentTest, TheLessonRendererMakesExactlyTheLengthAskedOrNothingWithAClearError) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // nlohmann turns a braced list of pairs that start with a string into an object, and the extra
    // braces around it make an array: slides is an array of one object with the arrays cells and
    // speech.
    const nlohmann::json good = {
        {"output", folder.filePath(QStringLiteral("lesson.mp4")).toStdString()},
        {"seconds", 3},
        {"title", "声母 b"},
        {"slides",
         {{{"cells", {{{"text", "波"}, {"pinyin", "bō"}}}},
           {"speech", {{{"voice", "cmn-latn-pinyin"}, {"text", "bo1"}}}}}}}};

    const RenderRun made = renderLessonVideo(folder, good);
    EXPECT_EQ(made.exitCode, 0) << made.errors.toStdString();
    EXPECT_EQ(made.files, (QStringList{"description.json", "lesson.mp4"}));
    const auto seconds = contentProbedSeconds(folder.filePath(QStringLiteral("lesson.mp4")));
    ASSERT_TRUE(seconds.has_value());
    EXPECT_NEAR(*seconds, 3.0, 0.1);
    // Clears the good result, so that a file left by a refused run below would show.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("lesson.mp4"))));

    const struct {
        const char* fault;
        nlohmann::json change;
        const char* error;
    } cases[] = {
        {"an empty title", {{"title", "  "}}, "the title is empty"},
        {"no slides", {{"slides", nlohmann::json::array()}}, "there are no slides"},
        {"a missing font",
         {{"fonts", {{"regular", "No Such Sans CJK"}}}},
         "No Such Sans CJK is missing"},
        {"speech longer than the lesson",
         {{"seconds", 0.5},
          {"slides",
           {{{"lines", {"普通话水平测试"}},
             {"speech", {{{"voice", "cmn"}, {"text", "普通话水平测试共有四项"}}}}}}}},
         "does not fit"},
        {"an unknown voice",
         {{"slides", {{{"lines", {"波"}}, {"speech", {{{"voice", "en"}, {"text", "b"}}}}}}}},
         "bad speech part"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        nlohmann::json description = good;
        // A merge patch replaces the named members and leaves the others, and it replaces an array
        // whole. So a case like no slides keeps the good title and length, and the renderer has
        // just that one thing to refuse.
        description.merge_patch(c.change);
        const RenderRun refused = renderLessonVideo(folder, description);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.errors.contains(QString::fromUtf8(c.error)))
            << refused.errors.toStdString();
        // Just the description, so neither an output nor a temporary file is left behind in the
        // folder.
        EXPECT_EQ(refused.files, QStringList{"description.json"});
    }
}

}  // namespace
