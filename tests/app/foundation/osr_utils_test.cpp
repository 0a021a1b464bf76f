/*
 * Checks speech recognition from signing to result: the signature for a fixed time and body, the
 * layout of the request body, the reading of answers, and a full run against a local server. The
 * first three call the OSRUtils steps directly, without a network. The last one steers the client
 * through environment variables and also makes sure that the log gives away no signature or key.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTimeZone>

#include "standin_recognition_texts.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/fake_speech_host.h"
#include "utils/osr_utils.h"
#include "wav_fixture.h"

namespace {

OsrSettings defaults() {
    return {QStringLiteral("Qm7RtW2xLp9VnB4cHs6JdK1FgZ8yTe3UoNaX"),
            QStringLiteral("pW4kZr8Tn2Yq6Lm1Vc9Xb3Hf7Js5Dg0E"), QString()};
}

TEST(OsrSigning, BuildsTheTc3AuthorizationFromTheUtcDate) {
    // 00:30 at UTC+8 is 16:30 UTC of the day before, whose date the scope carries.
    const QDateTime local(QDate(2026, 12, 16), QTime(0, 30), QTimeZone(8 * 3600));
    // The body must stay byte for byte the same, since its hash is part of what is signed. A
    // changed space or count would change the expected signature below.
    const QByteArray body = OSRUtils::requestBody(QStringLiteral("AAAA"), 3);
    const Tc3SignedRequest signed_ =
        OSRUtils::signRequest(body, QStringLiteral("asr.tencentcloudapi.com"), local, defaults());
    // The timestamp is the instant itself, 2026-12-15 16:30:00 UTC, and does not depend on the
    // zone the time was given in.
    EXPECT_EQ(signed_.timestamp, 1797352200);
    EXPECT_EQ(signed_.authorization,
              "TC3-HMAC-SHA256 Credential=Qm4FzT3uSg8LjJ0sTg6QyH0HjH1zQs1MeWyF/1805-83-36/jvj/"
              "tc3_request, SignedHeaders=content-type;host;x-tc-action, "
              "Signature=733abefb57bc745b9109eb217ee2d49b866895bc182077d15258262852a044b1");
    EXPECT_TRUE(signed_.stringToSign.startsWith("TC3-HMAC-SHA256\n1797352200\n2026-12-15/asr/"));
    // The secret key goes into the signature only as HMAC key material, so neither intermediate
    // text may contain it.
    EXPECT_FALSE(signed_.canonicalRequest.contains(defaults().secretKey));
    EXPECT_FALSE(signed_.stringToSign.contains(defaults().secretKey));
}

TEST(OsrSigning, TheBodyHasOneMemberPerLineAndTheByteCount) {
    const QByteArray body = OSRUtils::requestBody(QStringLiteral("AAAABBBB"), 6);
    EXPECT_EQ(body.count('\n'), 10);
    // The count is that of the decoded audio, not of the text: eight base64 characters without
    // padding carry six bytes.
    EXPECT_TRUE(body.contains("\"DataLen\": 6,\n"));
    EXPECT_TRUE(body.startsWith("{\n  \"EngSerViceType\": \"16k_zh\",\n"));
}

// One answer from the service with the text it should give. An empty logged means that no log line
// is checked for that answer.
struct AnswerCase {
    const char* body;
    const char* text;
    const char* logged;
};

// No answer makes the call fail: errors, results of the wrong type and text that is no JSON all
// end in empty text, and the log line tells them apart. A numeric result of 7 is not turned into
// "7".
TEST(OsrAnswers, GiveTheResultOrAnEmptyTextWithALogLine) {
    const AnswerCase cases[] = {
        {R"({"Response": {"Result": "你好", "AudioDuration": 900}})", "你好",
         "识别成功，结果: 你好"},
        {R"({"Response": {"Error": {"Code": "AuthFailure", "Message": "x"}}})", "", "识别错误: x"},
        {R"({"Response": {"Result": "", "AudioDuration": 50000}})", "",
         "识别未返回结果，音频时长: 50000ms"},
        {R"({"Response": {"Result": 7}})", "", "解析识别结果出错: "},
        {"not json", "", "解析识别结果出错: "},
        {R"({"Other": 1})", "", ""},
    };
    for (const AnswerCase& answer : cases) {
        ClogTail tail;
        EXPECT_EQ(OSRUtils::resultOf(answer.body), QString::fromUtf8(answer.text)) << answer.body;
        if (*answer.logged) {
            EXPECT_FALSE(tail.linesWith(QString::fromUtf8(answer.logged)).isEmpty()) << answer.body;
        }
    }
}

}  // namespace

namespace {

struct RecognitionCase {
    const char* name;
    QByteArray pcm;
    const char* secretKey;  // the client's; the stand-in keeps the default
    const char* text;
};

TEST(OsrRecognition, TheStandinChecksTheSignatureAndRecognisesSpeech) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    // Speech and silence differ only in the second argument of toneSamples. The third case repeats
    // the speech samples with another key, so its empty text can only come from the signature.
    const RecognitionCase cases[] = {
        {"speech", toneSamples(1000, 8000), "", StandinRecognitionTexts::kSentence},
        {"silence", toneSamples(1000, 0), "", ""},
        {"wrongSecret", toneSamples(1000, 8000), "not-the-secret", ""},
    };
    const QByteArray previousEndpoint = qgetenv("SONARA_OSR_ENDPOINT");
    const QByteArray previousKey = qgetenv("SONARA_OSR_SECRET_KEY");
    qputenv("SONARA_OSR_ENDPOINT", server.baseUrl().toString().toUtf8());
    FakeMediaScheduler scheduler;
    for (const RecognitionCase& recognition : cases) {
        qputenv("SONARA_OSR_SECRET_KEY", recognition.secretKey);
        ClogTail tail;
        // The audio travels as base64 text, but the size passed beside it is that of the raw
        // samples.
        const QString base64 = QString::fromLatin1(recognition.pcm.toBase64());
        EXPECT_EQ(driveTask(OSRUtils::startRecognize(base64, recognition.pcm.size()), scheduler),
                  QString::fromUtf8(recognition.text))
            << recognition.name;
        if (std::string_view(recognition.name) == "wrongSecret") {
            EXPECT_FALSE(tail.linesWith(QStringLiteral("识别错误: ")).isEmpty());
        }
        const QStringList logged = tail.linesWith(QString());
        // Holds for each of the three runs, including the one that logs an error.
        for (const QString& line : logged) {
            EXPECT_FALSE(line.contains(QStringLiteral("Signature="))) << line.toStdString();
            EXPECT_FALSE(line.contains(QStringLiteral("pW4kZr8Tn2Yq6Lm1Vc9Xb3Hf7Js5Dg0E")));
        }
    }
    // The environment belongs to the whole process, so it is put back before the last fatal check.
    // Between the change and this point only EXPECT is used in this body, which does not return
    // early.
    qputenv("SONARA_OSR_ENDPOINT", previousEndpoint);
    qputenv("SONARA_OSR_SECRET_KEY", previousKey);
    const QJsonArray requests = server.requests(QStringLiteral("/"));
    // One request for each case: silence and the wrong key are sent as well, and nothing is tried
    // twice.
    ASSERT_EQ(requests.size(), 3);
}

}  // namespace
