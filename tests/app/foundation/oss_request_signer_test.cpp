/*
 * Checks the signing of OSS requests from the inside out: the canonical text, the authorization
 * value built around the signature, and the signature's reaction to changed input. The tests share
 * one sample request and one signing time, so a change to either moves the expected values in
 * several places.
 */
#include <gtest/gtest.h>

#include <functional>

#include "utils/oss_request_signer.h"

namespace {

// The table of changes further down picks headers by position (0, 2, 3 and 5), so new headers
// belong at the end. Mixed case, padded values and a non-ASCII key give the canonical form
// something to normalise.
OssRequestSigner::Request sampleRequest() {
    return {"PUT",
            "zeltest",
            QStringLiteral("zeltest/test_org/结果 1.json"),
            {{"Content-Type", "application/json"},
             {"x-oss-storage-class", " IA "},
             {"X-OSS-Object-Acl", "public-read"},
             {"cache-control", "no-cache"},
             {"content-length", "2"},
             {"host", "127.0.0.1"},
             {"x-oss-date", "20240601T120000Z"},
             {"x-oss-content-sha256", "UNSIGNED-PAYLOAD"}}};
}

// The same moment as the sample's x-oss-date header, 20240601T120000Z.
const QDateTime kSignedAt(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);

TEST(OssRequestSignerTest, CanonicalRequestSortsLowerCasesAndEncodes) {
    // The path is the bucket followed by the key, which itself starts with "zeltest", hence the
    // name twice. Slashes stay, the space becomes %20 and each Chinese character becomes three
    // encoded bytes. The first empty line is the absent query; cache-control, content-length and
    // host are left out.
    EXPECT_EQ(OssRequestSigner::canonicalRequest(sampleRequest()),
              "PUT\n"
              "/zeltest/zeltest/test_org/%E7%BB%93%E6%9E%9C%201.json\n"
              "\n"
              "content-type:application/json\n"
              "x-oss-content-sha256:UNSIGNED-PAYLOAD\n"
              "x-oss-date:20240601T120000Z\n"
              "x-oss-object-acl:public-read\n"
              "x-oss-storage-class:IA\n"
              "\n"
              "\n"
              "UNSIGNED-PAYLOAD");
}

TEST(OssRequestSignerTest, AuthorizationNamesTheScope) {
    const OssRequestSigner signer("STS.id", "secret", "cn-hangzhou");
    const QByteArray authorization = signer.authorization(sampleRequest(), kSignedAt);
    EXPECT_TRUE(authorization.startsWith(
        "OSS4-HMAC-SHA256 Credential=STS.id/20240601/cn-hangzhou/oss/aliyun_v4_request,"
        "Signature="));
    // 10 is the length of "Signature=", and 64 is a 32-byte SHA-256 result written in hex.
    EXPECT_EQ(authorization.size() - authorization.indexOf("Signature=") - 10, 64);
    EXPECT_EQ(OssRequestSigner::timestamp(kSignedAt), "20240601T120000Z");
}

TEST(OssRequestSignerTest, SignatureCoversSignedPartsOnly) {
    const OssRequestSigner signer("STS.id", "secret", "cn-hangzhou");
    const QByteArray base = signer.signature(sampleRequest(), kSignedAt);
    struct Change {
        const char* name;
        std::function<void(OssRequestSigner::Request&)> apply;
        bool changesSignature;
    };
    const Change changes[] = {
        {"acl", [](auto& r) { r.headers[2].second = "private"; }, true},
        {"content type", [](auto& r) { r.headers[0].second = "text/plain"; }, true},
        {"key", [](auto& r) { r.key += "x"; }, true},
        {"bucket", [](auto& r) { r.bucket = "other"; }, true},
        {"method", [](auto& r) { r.method = "POST"; }, true},
        {"cache control", [](auto& r) { r.headers[3].second = "max-age=1"; }, false},
        {"host", [](auto& r) { r.headers[5].second = "example.com"; }, false},
    };
    for (const Change& change : changes) {
        OssRequestSigner::Request request = sampleRequest();
        change.apply(request);
        // Each change starts from a new copy of the sample, so a difference from base can come
        // from that one edit only.
        EXPECT_EQ(signer.signature(request, kSignedAt) != base, change.changesSignature)
            << change.name;
    }
    EXPECT_NE(
        OssRequestSigner("STS.id", "other", "cn-hangzhou").signature(sampleRequest(), kSignedAt),
        base);
    EXPECT_NE(
        OssRequestSigner("STS.id", "secret", "cn-beijing").signature(sampleRequest(), kSignedAt),
        base);
    // The request still carries the old x-oss-date header here, so the signature must also depend
    // on the time passed in.
    EXPECT_NE(signer.signature(sampleRequest(), kSignedAt.addDays(1)), base);
}

}  // namespace
