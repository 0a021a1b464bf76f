/*
 * Checks the small parts under the HTTP layer one by one: header encoding, URL joining, query and
 * parameter building, toasts, and the trust in an extra certificate authority. Most tests are
 * tables of input and expected result with no server. The trust tests share one TLS server for the
 * suite and make real requests, since trust is a process-wide state that lasts as long as an
 * ExtraCaTrust object lives. They therefore check the state before, during and after that
 * lifetime, and that an unusable file leaves it untouched.
 */
#include <sys/stat.h>

#include <memory>
#include <variant>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "http/data_build.h"
#include "http/extra_ca_trust.h"
#include "http/http_client.h"
#include "http/http_header_value.h"
#include "standin_server.h"
#include "support/clog_tail.h"
#include "utils/toast_utils.h"

using Json = nlohmann::ordered_json;

// Characters outside the printable range become one %XX for each UTF-8 byte: é is C3 A9, and the
// emoji takes four. The range ends at ~ (7E), so 7F is encoded and its neighbour is not. The
// percent sign passes unchanged, so encoding twice gives the same text as encoding once.
TEST(HttpHeaderValue, EncodesEverythingOutsidePrintableAscii) {
    const struct {
        QString text;
        QString encoded;
    } cases[] = {
        {QStringLiteral("ZELTest 0 /Windows10"), QStringLiteral("ZELTest 0 /Windows10")},
        {QStringLiteral("é"), QStringLiteral("%C3%A9")},
        {QStringLiteral("a\tb"), QStringLiteral("a%09b")},
        {QStringLiteral("张三的电脑"),
         QStringLiteral("%E5%BC%A0%E4%B8%89%E7%9A%84%E7%94%B5%E8%84%91")},
        {QString::fromUcs4(U"\U0001F600"), QStringLiteral("%F0%9F%98%80")},
        {QStringLiteral("\x7f~"), QStringLiteral("%7F~")},
        {QStringLiteral("%C3%A9"), QStringLiteral("%C3%A9")},  // already encoded stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeHttpHeaderValue(c.text), c.encoded) << c.text.toStdString();
    }
}

// The interceptor edits the request in place and matches the name without regard to case. Other
// headers keep their raw value, so whoever sets one must encode it.
TEST(HttpHeaderValue, ReencodesOnlyUserAgentInAnyLetterCase) {
    HttpRequestOptions request;
    request.headers = {{QStringLiteral("user-AGENT"), QStringLiteral("电脑")},
                       {QStringLiteral("X-Name"), QStringLiteral("电脑")}};
    HeaderEncodingInterceptor().onRequest(request);
    EXPECT_EQ(request.headers[0].second, QStringLiteral("%E7%94%B5%E8%84%91"));
    EXPECT_EQ(request.headers[1].second, QStringLiteral("电脑"));
}

// The rows cover the seams: one slash between base and path however many are given, no trailing
// question mark without a query, and & when the path already has one. With an empty base the path
// is a full address, and its doubled slash is reduced without touching the one after "http:".
TEST(HttpRequestUrl, JoinsBaseAndPathAndEncodesQueryValues) {
    const struct {
        QString base;
        QString path;
        HttpQueryList query;
        QString url;
    } cases[] = {
        {"http://127.0.0.1:9/", "nuvoPay/a.do", {}, "http://127.0.0.1:9/nuvoPay/a.do"},
        {"http://127.0.0.1:9/",
         "/zelTestDuxue/x?",
         {{"userId", "1"}},
         "http://127.0.0.1:9/zelTestDuxue/x?userId=1"},
        {"http://127.0.0.1:9/", "/b.do?", {}, "http://127.0.0.1:9/b.do"},
        {"http://127.0.0.1:9/",
         "q.do?appType=zelTest",
         {{"k", "v"}},
         "http://127.0.0.1:9/q.do?appType=zelTest&k=v"},
        {"http://127.0.0.1:9/",
         "d.do",
         {{"id", "1&x=2 /#"}},
         "http://127.0.0.1:9/d.do?id=1%26x%3D2%20%2F%23"},
        {"http://127.0.0.1:9/",
         "n.do",
         {{"nickName", "小明"}},
         "http://127.0.0.1:9/n.do?nickName=%E5%B0%8F%E6%98%8E"},
        {"", "http://127.0.0.1:9//p/q.do", {}, "http://127.0.0.1:9/p/q.do"},
    };
    for (const auto& c : cases) {
        HttpRequestOptions request;
        request.baseUrl = c.base;
        request.path = c.path;
        request.query = c.query;
        // FullyEncoded matters here: the default form shows some characters decoded and would hide
        // a missing escape. The value "1&x=2 /#" must come out as %26, %3D, %20, %2F and %23, or
        // it would split into a second parameter or a fragment.
        EXPECT_EQ(request.url().toString(QUrl::FullyEncoded), c.url) << c.path.toStdString();
    }
}

TEST(HttpQuery, WritesValuesInTheirJsonForms) {
    // The ordered JSON type keeps the keys as written, so the result can be compared as a list.
    // The inner {1, 2} is an array, as its first element is no key.
    const Json parameters = {{"score", 90.0},   {"rate", 85.5},  {"page", 2},    {"on", true},
                             {"none", nullptr}, {"text", "a b"}, {"ids", {1, 2}}};
    // A whole double keeps its ".0", null becomes an empty value instead of vanishing, and an
    // array repeats its key once per element.
    const HttpQueryList expected = {{"score", "90.0"}, {"rate", "85.5"}, {"page", "2"},
                                    {"on", "true"},    {"none", ""},     {"text", "a b"},
                                    {"ids", "1"},      {"ids", "2"}};
    EXPECT_EQ(httpQueryFromJson(parameters), expected);
}

// put leaves an existing key alone, so 999 is dropped; putAll overwrites, so page goes from 1 to 2
// but keeps its place before size. Callers that need to override a default must therefore use
// putAll.
TEST(DataBuild, FirstPutWinsAndPutAllReplaces) {
    DataBuild build;
    build.putAll(Json{{"userId", "123"}});
    build.put(QStringLiteral("userId"), "999");
    build.put(QStringLiteral("page"), 1);
    build.putAll(Json{{"page", 2}, {"size", 10}});
    EXPECT_EQ(build.toJson(), QStringLiteral(R"({"userId":"123","page":2,"size":10})"));
}

TEST(ToastUtils, SecondToastReplacesTheFirstAtOnce) {
    ToastUtils toasts;
    QSignalSpy dismissed(&toasts, &ToastUtils::dismissRequested);
    QSignalSpy shown(&toasts, &ToastUtils::shown);
    toasts.show(QStringLiteral("一"));
    toasts.show(QStringLiteral("二"), 3, -0.3);
    // show() asks for a dismissal each time, even when nothing is up yet, hence two requests for
    // two toasts. It never waits for the first toast's time to run out.
    ASSERT_EQ(dismissed.count(), 2);
    EXPECT_EQ(dismissed.at(1).at(0).toString(), ToastUtils::tag);
    ASSERT_EQ(shown.count(), 2);
    ASSERT_TRUE(toasts.current().has_value());
    EXPECT_EQ(toasts.current()->message, QStringLiteral("二"));
    EXPECT_EQ(toasts.current()->durationSeconds, 3);
}

// The offset runs from -1 (top) to 1 (bottom) over the free height, 600 - 40 = 560. For -0.3 that
// gives (1 - 0.3) / 2 = 0.35 of 560, or 196.
TEST(ToastUtils, BoxTopFollowsTheVerticalAlignment) {
    const struct {
        double yOffset;
        double top;
    } cases[] = {{-1, 0}, {-0.3, 0.35 * 560}, {0, 280}, {1, 560}};
    for (const auto& c : cases) {
        const ToastEntry entry{QStringLiteral("x"), 1, c.yOffset};
        EXPECT_NEAR(entry.boxTop(600, 40), c.top, 1e-9) << c.yOffset;
    }
}

namespace {

// The stand-in with a TLS listener whose authority only the extra trust knows, for the suite.
class ExtraCaTrustTest : public ::testing::Test {
protected:
    // One server serves the whole suite and is held by a raw pointer, so TearDownTestSuite has to
    // delete it.
    static void SetUpTestSuite() { server_ = new StandinServer({}, StandinServer::Tls::on); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    // Runs before each test, so a server that failed to start is reported there and not as a
    // refused certificate.
    void SetUp() override { ASSERT_TRUE(server_->isRunning()); }

    static HttpOutcome fetchOverTls() {
        // Built anew for each call, so that the request meets the trust in force at that moment.
        HttpClient client(QStringLiteral("tls"));
        HttpRequestOptions request;
        request.path = server_->tlsUrl(QStringLiteral("/standin/ping.do")).toString();
        return QCoro::waitFor(client.fetch(std::move(request)));
    }
    static QString caFile() { return server_->caFile(); }
    static QByteArray caPem() {
        QFile file(caFile());
        // Gives an empty array when the file cannot be opened; the tests check for that before
        // they use the bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ClogTail log_;

private:
    static inline StandinServer* server_ = nullptr;
};

TEST_F(ExtraCaTrustTest, ATlsRequestSucceedsOnlyWhileTheAuthorityIsTrusted) {
    // Asks for the kind and for the word in the message, so that a request failing for another
    // reason, such as a closed port, does not pass as a refusal.
    const auto refused = [](const HttpOutcome& outcome) {
        const auto* failure = std::get_if<HttpFailure>(&outcome);
        return failure && failure->kind == HttpFailureKind::badCertificate &&
               failure->message.contains(QStringLiteral("certificate"), Qt::CaseInsensitive);
    };
    EXPECT_TRUE(refused(fetchOverTls()));
    {
        // Trust lasts exactly as long as this object: the inner block ends it, and the checks
        // after the block expect the same refusal as at the start.
        const std::unique_ptr<ExtraCaTrust> trust = ExtraCaTrust::fromFile(caFile());
        ASSERT_TRUE(trust);
        EXPECT_EQ(ExtraCaTrust::current(), trust.get());
        const HttpOutcome trusted = fetchOverTls();
        // The text after << is evaluated only when the assertion fails. Otherwise std::get would
        // throw, as the outcome then holds a response.
        ASSERT_TRUE(std::holds_alternative<HttpResponse>(trusted))
            << std::get<HttpFailure>(trusted).message.toStdString();
        EXPECT_EQ(std::get<HttpResponse>(trusted).status, 200);
    }
    EXPECT_EQ(ExtraCaTrust::current(), nullptr);
    EXPECT_TRUE(refused(fetchOverTls()));
}

TEST_F(ExtraCaTrustTest, TheBundleHoldsTheSystemsAuthoritiesAndTheExtraOneForTheOwnerAlone) {
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    QString bundle;
    {
        const std::unique_ptr<ExtraCaTrust> trust = ExtraCaTrust::fromFile(caFile());
        ASSERT_TRUE(trust);
        // The path is copied out of the block, because the last check needs it after the trust
        // object is gone.
        bundle = trust->bundleFile();
        EXPECT_EQ(QFileInfo(bundle).path(),
                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
            << "a file of the data folder, never a folder a killed run would leave behind";
        const QList<QSslCertificate> held = QSslCertificate::fromPath(bundle);
        EXPECT_EQ(held.size(), system.size() + 1);
        // value(0) yields a null certificate when the file gives none, where an index would be out
        // of range.
        EXPECT_TRUE(held.contains(QSslCertificate::fromPath(caFile()).value(0)));
        // Qt reports the current user's rights next to the owner's, so the User bits are masked
        // out. What remains must be exactly read and write for the owner.
        EXPECT_EQ(QFileInfo(bundle).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(QFileInfo(QFileInfo(bundle).path()).permissions() &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                  QFile::Permissions());
    }
    EXPECT_FALSE(QFileInfo::exists(bundle));
}

// The cap is on the file, not on what it holds: the authority padded to the cap is trusted.
TEST_F(ExtraCaTrustTest, AFileAtTheCapIsRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray pem = caPem();
    ASSERT_FALSE(pem.isEmpty());
    // Fills up with newlines to exactly the largest size allowed. They stand after the certificate
    // and add none, so one authority is expected.
    pem.append(QByteArray(ExtraCaTrust::kMaxCaFileBytes - pem.size(), '\n'));
    QFile file(dir.filePath(QStringLiteral("padded.pem")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(pem), ExtraCaTrust::kMaxCaFileBytes);
    // Writes out what is still buffered; otherwise fromFile could see a shorter file.
    file.close();
    const std::unique_ptr<ExtraCaTrust> trust = ExtraCaTrust::fromFile(file.fileName());
    ASSERT_TRUE(trust);
    EXPECT_EQ(trust->authorities().size(), 1);
}

TEST_F(ExtraCaTrustTest, AFileThatCannotBeUsedIsLoggedAndChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The QFile closes when the lambda returns, so the bytes are on disk by the time a row's name
    // is used.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile key(QFileInfo(caFile()).dir().filePath(QStringLiteral("server.key")));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    const QString pipe = dir.filePath(QStringLiteral("pipe.pem"));
    // Opening a pipe for reading blocks until someone writes to it, so the file's type has to be
    // checked before that, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray authority = caPem();
    ASSERT_FALSE(authority.isEmpty());
    // The last row repeats a good certificate until it is just too large: the division rounds down
    // and one more copy passes the cap. With 1500 bytes, 262144 / 1500 gives 174, and 175 copies
    // make 262500. /dev/zero never ends, so it too must be turned down by its type.
    const struct {
        const char* name;
        QString file;
        const char* reason;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("missing.pem")), "No such file"},
        {"a folder", dir.path(), "is a directory"},
        {"empty", write(QStringLiteral("empty.pem"), {}), "holds no PEM certificate"},
        {"text", write(QStringLiteral("text.pem"), "not a certificate\n"),
         "holds no PEM certificate"},
        {"a private key", write(QStringLiteral("key.pem"), key.readAll()),
         "holds no PEM certificate"},
        {"a broken certificate",
         write(
             QStringLiteral("broken.pem"),
             "-----BEGIN CERTIFICATE-----\nbm90IGEgY2VydGlmaWNhdGU=\n-----END CERTIFICATE-----\n"),
         "holds no PEM certificate"},
        {"an endless device", QStringLiteral("/dev/zero"), "it is not a regular file"},
        {"a pipe nobody writes", pipe, "it is not a regular file"},
        {"good certificates past the cap",
         write(QStringLiteral("huge.pem"),
               authority.repeated(int(ExtraCaTrust::kMaxCaFileBytes / authority.size()) + 1)),
         "larger than 262144 bytes"},
    };
    // Taken before the first attempt, so that a file which is refused but still changes the
    // process-wide list is noticed.
    const QList<QSslCertificate> before =
        QSslConfiguration::defaultConfiguration().caCertificates();
    for (const auto& c : cases) {
        EXPECT_EQ(ExtraCaTrust::fromFile(c.file), nullptr) << c.name;
        EXPECT_EQ(ExtraCaTrust::current(), nullptr) << c.name;
        EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), before) << c.name;
        // The log grows over all rows, so the filter includes the path. The text right after it
        // keeps the folder's row from matching files inside that folder.
        const QStringList logged = log_.linesWith(QStringLiteral("SONARA_EXTRA_CA_FILE ") + c.file +
                                                  QStringLiteral(" is not trusted: "));
        ASSERT_EQ(logged.size(), 1) << c.name;
        EXPECT_TRUE(logged[0].contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << logged[0].toStdString();
    }
    // After all the refused files, the server's authority must still be unknown.
    EXPECT_TRUE(std::holds_alternative<HttpFailure>(fetchOverTls()));
}

}  // namespace
