#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <variant>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "http/extra_ca_trust.h"
#include "http/http_client.h"
#include "lib_webview/web_view_controller.h"
#include "standin_server.h"

// The web view trusts a server's certificate exactly where the HTTP layer does: the loopback
// stand-in serves certificates that an authority the program trusts signed, some of them fit
// for no TLS server, made in the test's own folder with the openssl program.
namespace {

constexpr int kCertificateLoadWaitMs = 30000;
constexpr char kCertificateProbePath[] = "/web/certificate_probe.html";

// Runs one openssl command in the given folder, so the relative file names in the arguments land
// there. Returns false when the program cannot be started, takes longer than 60 seconds, crashes
// or exits with a code other than 0.
bool runOpenssl(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // Passes the program's error output on to the test's own, so a failed command explains itself
    // in the test log.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A write that stores fewer bytes than given counts as a failure too.
bool writeCertificateText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A server certificate `<name>.pem` with its key `<name>.key`, signed by the folder's authority.
struct ServerCertificate {
    const char* name;
    // The defaults from here on describe a certificate fit for a TLS server on the loopback
    // address. A case overrides just the field it wants to spoil, so a refusal can be traced to
    // that one difference.
    int keyBits = 2048;
    const char* digest = "-sha256";
    QByteArray extensions =
        "basicConstraints=critical,CA:FALSE\n"
        "keyUsage=critical,digitalSignature,keyEncipherment\n"
        "extendedKeyUsage=serverAuth\n"
        "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
};

// Makes a self-signed authority, leaving ca.key and ca.pem in the folder. makeServerCertificate
// signs with both, so this has to succeed first.
bool makeTestAuthority(const QString& folder) {
    return runOpenssl(
        folder, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "30", "-subj",
                 "/CN=Certificate test authority", "-addext", "basicConstraints=critical,CA:TRUE",
                 "-addext", "keyUsage=critical,keyCertSign,cRLSign", "-keyout", "ca.key", "-out",
                 "ca.pem"});
}

// Works in three steps joined by &&, so a failure stops the rest: write the extensions to a file,
// create the key with a signing request, then sign that request with the authority. The extensions
// come in at the signing step through -extfile. All files carry the certificate's name, which lets
// the cases share one folder.
bool makeServerCertificate(const QString& folder, const ServerCertificate& certificate) {
    const QString name = QString::fromLatin1(certificate.name);
    return writeCertificateText(QDir(folder).filePath(name + ".ext"), certificate.extensions) &&
           runOpenssl(folder, {"req", "-newkey", QStringLiteral("rsa:%1").arg(certificate.keyBits),
                               "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", name + ".key", "-out",
                               name + ".csr"}) &&
           runOpenssl(folder,
                      {"x509", "-req", QString::fromLatin1(certificate.digest), "-days", "30",
                       "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                       "-extfile", name + ".ext", "-out", name + ".pem"});
}

// Accepted means that an HTTP response came back; any other outcome counts as a refusal, whatever
// its cause.
bool httpLayerAccepts(const StandinServer& server) {
    HttpClient client(QStringLiteral("certificate"));
    HttpRequestOptions request;
    request.path = server.tlsUrl(QStringLiteral("/standin/ping.do")).toString();
    const HttpOutcome outcome = QCoro::waitFor(client.fetch(std::move(request)));
    return std::holds_alternative<HttpResponse>(outcome);
}

// Whether the page came from the server: the engine asked it for the page once it trusted it.
bool webViewAccepts(const StandinServer& server) {
    WebViewController controller;
    WebEngineController& engine = controller.engine();
    // The spy is attached before the load starts, so an early signal is not missed.
    QSignalSpy loaded(&engine, &WebEngineController::urlChanged);
    QCoro::waitFor(engine.initialize());
    QCoro::waitFor(
        engine.loadUrl(server.tlsUrl(QString::fromLatin1(kCertificateProbePath)).toString()));
    // The address change is awaited for refused certificates as well: it marks the end of the
    // load, not its success. Success is read from the server's request list below.
    const bool settled = QTest::qWaitFor([&] { return !loaded.isEmpty(); }, kCertificateLoadWaitMs);
    engine.dispose();
    EXPECT_TRUE(settled) << "the load never ended";
    return !server.requests(QString::fromLatin1(kCertificateProbePath)).isEmpty();
}

TEST(WebViewCertificateTest, TheWebViewAcceptsACertificateOnlyWhereTheHttpLayerDoes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(makeTestAuthority(folder.path()));
    // Where `accepted` is none, the web view follows whatever the HTTP layer decides: Qt's TLS
    // matches the common name of a certificate that has no alternative names.
    const struct Case {
        // Names that a case leaves out of its braces keep the defaults of ServerCertificate. For
        // example the 1024-bit case still has the SHA-256 digest and the full extensions, so the
        // key size is all that sets it apart from "good".
        ServerCertificate certificate;
        std::optional<bool> accepted;
    } cases[] = {
        {{"good"}, true},
        {{.name = "names_in_the_common_name_only",
          .extensions = "basicConstraints=critical,CA:FALSE\n"
                        "keyUsage=critical,digitalSignature,keyEncipherment\n"
                        "extendedKeyUsage=serverAuth\n"},
         std::nullopt},
        {{.name = "for_clients_only",
          .extensions = "basicConstraints=critical,CA:FALSE\n"
                        "keyUsage=critical,digitalSignature,keyEncipherment\n"
                        "extendedKeyUsage=clientAuth\n"
                        "subjectAltName=IP:127.0.0.1,DNS:localhost\n"},
         false},
        {{.name = "rsa_1024", .keyBits = 1024}, false},
        {{.name = "sha1_signature", .digest = "-sha1"}, false},
    };
    // Neither of the two accept helpers is handed this object, so it is kept in a local that
    // outlives the loop and covers every connection made there.
    const std::unique_ptr<ExtraCaTrust> trust =
        ExtraCaTrust::fromFile(QDir(folder.path()).filePath(QStringLiteral("ca.pem")));
    ASSERT_TRUE(trust);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.certificate.name);
        ASSERT_TRUE(makeServerCertificate(folder.path(), c.certificate));
        const QString name = QDir(folder.path()).filePath(QString::fromLatin1(c.certificate.name));
        // The certificate is passed as a start argument, so each case needs a server of its own.
        // That also gives each case an empty request list.
        StandinServer server({"--tls-cert", name + ".pem", "--tls-key", name + ".key"},
                             StandinServer::Tls::on);
        ASSERT_TRUE(server.isRunning());
        ASSERT_TRUE(server.script(StandinServer::Script(QString::fromLatin1(kCertificateProbePath))
                                      .contentType("text/html; charset=utf-8")
                                      .body("<html><head><title>probe</title></head></html>")
                                      .times(10)));
        // The HTTP check asks for another path than the probe page, so its request cannot be
        // counted as the web view's.
        const bool http = httpLayerAccepts(server);
        if (c.accepted) {
            EXPECT_EQ(http, *c.accepted);
        }
        // Compared with the actual HTTP result and not with the table, so the case without a fixed
        // expectation is still checked for agreement.
        EXPECT_EQ(webViewAccepts(server), http);
    }
}

}  // namespace
