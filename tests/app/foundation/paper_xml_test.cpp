/*
 * Drives XmlUtils against a local StandinServer and against the application's own assets. The
 * fixture puts a document on the server, reads a named array back through the asynchronous reader,
 * and compares the list, the log lines on standard output and the number of requests the server
 * saw. A failed array read gives an empty list plus log messages, whereas a failed subtitle read
 * throws. Downloads are cached by address, so tests that serve different documents need different
 * paths and the cache test has to clear its address explicitly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QCoroTask>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "standin_server.h"
#include "support/clog_messages.h"
#include "support/standin_paths.h"
#include "utils/ai_paper_utils.h"
#include "utils/xml_utils.h"

namespace {

// Googletest builds a new fixture for each test, so the server, its request log and the path
// counter start afresh every time.
class PaperXmlTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.isRunning()); }

    // Serves `document` once under a path of its own.
    QString serve(const QByteArray& document) {
        // The counter gives each document of a test a new address, doc_0 and then doc_1, so a read
        // can't be answered from the cached download of the document before it.
        const QString path = QStringLiteral("/content/doc_%1.xml").arg(served_++);
        EXPECT_TRUE(server.script(StandinServer::Script(path)
                                      .contentType(QStringLiteral("application/xml"))
                                      .body(document)));
        return server.url(path).toString();
    }

    static QStringList array(const QString& name, const QString& url) {
        // waitFor runs an event loop until the task is done, which keeps the tests sequential. The
        // nullopt in the asset position makes the reader use the address.
        return QCoro::waitFor(XmlUtils::getXmlStringArray(name, std::nullopt, url));
    }

    StandinServer server;

private:
    int served_ = 0;
};

TEST_F(PaperXmlTest, ArraysAreReadByNameAtAnyDepthInDocumentOrder) {
    // The nested case shows how an item's text is formed: 甲<b>乙</b> followed by a CDATA section
    // holding <丙> gives 甲乙<丙>. Tags are dropped but their text stays, and CDATA is taken
    // literally. The item inside group is skipped because its parent is not the array.
    const struct {
        const char* what;
        QByteArray document;
        const char* name;
        QStringList items;
    } cases[] = {
        {"the words array",
         "<resources><string-array name=\"test_machine_words\"><item>a</item><item>b</item>"
         "</string-array><string-array name=\"test_machine_terms\"><item>c</item>"
         "</string-array></resources>",
         "test_machine_words",
         {"a", "b"}},
        {"another array of the same file",
         "<resources><string-array name=\"test_machine_words\"><item>a</item></string-array>"
         "<string-array name=\"test_machine_terms\"><item>c</item></string-array></resources>",
         "test_machine_terms",
         {"c"}},
        {"a missing array",
         "<resources><string-array name=\"x\"><item>a</item></string-array>"
         "</resources>",
         "test_machine_topic",
         {}},
        {"two arrays of one name follow each other",
         "<r><string-array name=\"n\"><item>1</item></string-array><deep><string-array "
         "name=\"n\"><item>2</item><item>3</item></string-array></deep></r>",
         "n",
         {"1", "2", "3"}},
        {"only direct items count, with their whole inner text",
         "<r><string-array name=\"n\"><item>甲<b>乙</b><![CDATA[<丙>]]></item>"
         "<group><item>not direct</item></group></string-array></r>",
         "n",
         {"甲乙<丙>"}},
        {"entities are decoded, a backslash and n stay two characters",
         "<r><string-array name=\"n\"><item>&lt;a&gt; &amp; &#x4E2D;&#25991;</item>"
         "<item>我的朋友\\n我的家乡</item></string-array></r>",
         "n",
         {"<a> & 中文", "我的朋友\\n我的家乡"}},
        {"blanks and line breaks inside an item are kept",
         "<r><string-array name=\"n\"><item>\n  你(nǐ) 好(hǎo)\n</item></string-array></r>",
         "n",
         {"\n  你(nǐ) 好(hǎo)\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Whole lists are compared, so order and number count as well. A missing array gives an
        // empty list, just as a failed read does.
        EXPECT_EQ(array(QString::fromUtf8(c.name), serve(c.document)), c.items);
    }
}

TEST_F(PaperXmlTest, NoDeclaredEntityIsEverExpanded) {
    const QByteArray document =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE r [<!ENTITY lol \"lollollollollol\"><!ENTITY ext SYSTEM "
        "\"file:///etc/hostname\">]>\n"
        "<r><string-array name=\"n\"><item>&lol;&ext;</item></string-array></r>";
    // The document type declaration doesn't stop the read: the item is still found. Both
    // references stay as written, so neither the declared text nor the content of the named file
    // gets into the result.
    const QStringList items = array(QStringLiteral("n"), serve(document));
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0].contains(QStringLiteral("lollol")));
    EXPECT_EQ(items[0], QStringLiteral("&lol;&ext;"));
}

TEST_F(PaperXmlTest, AFailureGivesAnEmptyListAndTheLogLine) {
    // The first two documents arrive but can't be parsed, while the third address has nothing
    // scripted for it. All three must end in the same result and the same log line.
    const struct {
        const char* what;
        QString url;
    } cases[] = {
        {"not XML", serve("<r><string-array name=\"n\"><item>a</string-array>")},
        {"an empty text", serve("")},
        {"not found", server.url(QStringLiteral("/content/none.xml")).toString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Googletest allows one capture of standard output at a time, so each start must be paired
        // with GetCapturedStdout before the next round.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(array(QStringLiteral("n"), c.url).isEmpty());
        const auto messages = clogMessages(testing::internal::GetCapturedStdout());
        const std::string expected =
            "[XmlUtils] getXmlStringArray failed: tag=n url=" + c.url.toStdString();
        // The expected line may stand anywhere among the messages, since a failure can log its
        // reason as well.
        bool logged = false;
        for (const auto& message : messages) {
            logged = logged || message == expected;
        }
        EXPECT_TRUE(logged);
    }
    // With an asset path there is no address, so the failure line shows url=null and the reason
    // follows as the last message.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(QCoro::waitFor(XmlUtils::getXmlStringArray(QStringLiteral("n"),
                                                           QStringLiteral("assets/res/none.xml")))
                    .isEmpty());
    const auto messages = clogMessages(testing::internal::GetCapturedStdout());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[messages.size() - 2], "[XmlUtils] getXmlStringArray failed: tag=n url=null");
    EXPECT_EQ(messages.back(), "asset not found: assets/res/none.xml");
}

TEST_F(PaperXmlTest, ADownloadIsKeptUntilClearedAndAFailureIsNotKept) {
    const QString url = server.url(kRegionPaperPath).toString();
    // Counts requests for this path only; the cache is judged by whether this number grows.
    const auto downloads = [&] { return server.requests(kRegionPaperPath).size(); };

    // The scripted 404 answers one request. The failed read costs a single download and leaves
    // nothing in the cache, otherwise the next read would see the failure again.
    ASSERT_TRUE(server.script(StandinServer::Script(kRegionPaperPath).status(404)));
    EXPECT_TRUE(array(QStringLiteral("test_machine_words"), url).isEmpty());
    EXPECT_EQ(downloads(), 1);

    // The host recovers: the next read downloads the fixture and keeps it.
    const QStringList titles{QStringLiteral("地区试卷一"), QStringLiteral("地区试卷二")};
    EXPECT_EQ(array(QStringLiteral("test_machine_titles"), url), titles);
    // This read and the next use the kept document: after one failed and one good download the
    // count stays at 2. Asking for an array the document lacks doesn't trigger another download
    // either.
    EXPECT_EQ(array(QStringLiteral("test_machine_words"), url).size(), 2);
    EXPECT_EQ(array(QStringLiteral("test_machine_topic"), url), QStringList());
    EXPECT_EQ(downloads(), 2);

    // Clearing this address forces one more download, which takes the count from 2 to 3.
    XmlUtils::clearCache(url);
    EXPECT_EQ(array(QStringLiteral("test_machine_titles"), url), titles);
    EXPECT_EQ(downloads(), 3);
}

TEST_F(PaperXmlTest, WithoutAddressOrAssetThePapersOfTheApplicationAreRead) {
    const QStringList words =
        QCoro::waitFor(XmlUtils::getXmlStringArray(QStringLiteral("test_machine_words")));
    EXPECT_GE(words.size(), 2);
    // Naming the default asset and leaving it out must give the same titles.
    EXPECT_EQ(QCoro::waitFor(XmlUtils::getXmlStringArray(QStringLiteral("test_machine_titles"),
                                                         XmlUtils::defaultPaperAsset)),
              QCoro::waitFor(XmlUtils::getXmlStringArray(QStringLiteral("test_machine_titles"))));
    // No request reached the server, so the papers came from the assets.
    EXPECT_EQ(server.requests().size(), 0);
}

// Random bytes and damaged documents never crash or hang the reader.
TEST_F(PaperXmlTest, DamagedDocumentsGiveAnswersNotCrashes) {
    const std::string seed =
        "<r><string-array name=\"n\"><item>你(nǐ)&amp;<![CDATA[x]]></item><item>b</item>"
        "</string-array><string name=\"s\">t</string></r>";
    // The fixed seed makes mt19937 give the same sequence on each run, so a document that fails
    // can be produced again.
    std::mt19937 random(20240611);
    std::vector<QByteArray> documents;
    for (int round = 0; round < 200; ++round) {
        std::string document = seed;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which appends when inserting but leaves nothing to
            // erase, hence the check in the erase case.
            const std::size_t at = random() % (document.size() + 1);
            switch (random() % 3) {
                case 0:
                    document.insert(at, 1, static_cast<char>(random() % 256));
                    break;
                case 1:
                    if (at < document.size()) {
                        document.erase(at, 1 + random() % 4);
                    }
                    break;
                default:
                    // Copies up to 12 bytes from elsewhere in the document, which can repeat or
                    // split tags. The modulo never divides by zero: six edits erase at most 24
                    // bytes, far fewer than the seed holds.
                    document.insert(at, document.substr(random() % document.size(), 12));
            }
        }
        // Valid UTF-8 (damage turned into replacement characters), so the reader is reached.
        documents.push_back(
            QString::fromUtf8(document.data(), static_cast<qsizetype>(document.size())).toUtf8());
    }
    // Deep nesting must not exhaust the stack.
    documents.push_back(QByteArray("<a>").repeated(200000) + "<string-array name=\"n\"><item>x" +
                        "</item></string-array>" + QByteArray("</a>").repeated(200000));
    for (const auto& document : documents) {
        const QStringList items = array(QStringLiteral("n"), serve(document));
        // The damage leaves the exact answer open, so only a loose ceiling is checked. The seed
        // has two items, and six edits of at most 12 bytes can't add anywhere near 64.
        EXPECT_LE(items.size(), 64);
    }
}

TEST_F(PaperXmlTest, NestingFarPastAnyPaperIsRefusedWithItsLogLine) {
    const struct {
        const char* name;
        int wrappers;
        QStringList items;
    } cases[] = {
        {"a hundred levels", 100, {"x"}},
        {"just inside the limit", 125, {"x"}},
        {"just past the limit", 126, {}},
        {"two hundred thousand levels", 200000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray document = QByteArray("<a>").repeated(c.wrappers) +
                                    "<string-array name=\"n\"><item>x</item></string-array>" +
                                    QByteArray("</a>").repeated(c.wrappers);
        const QString url = serve(document);
        testing::internal::CaptureStdout();
        EXPECT_EQ(array(QStringLiteral("n"), url), c.items);
        const auto messages = clogMessages(testing::internal::GetCapturedStdout());
        // An empty list alone could also mean a missing array, so the last message must name the
        // depth as the reason.
        if (c.items.isEmpty()) {
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.back(), "XML nested deeper than 128 levels");
        }
    }
}

// The failure a subtitle read ends with; waitFor must not wait on a task that throws.
QCoro::Task<std::string> compareSubtitleFailure(QString teacherWord) {
    // The exception is caught inside the coroutine and its text becomes the result; an empty
    // string means the read succeeded. The by-value parameter lives in the coroutine frame, so it
    // stays valid while the read is suspended.
    try {
        co_await XmlUtils::getCompareSubtitleItems(teacherWord, QStringLiteral("zh-z"));
    } catch (const std::runtime_error& error) {
        co_return error.what();
    }
    co_return std::string();
}

TEST(CompareSubtitleItems, LinesOfOneLessonWithoutBlanksAndBrackets) {
    const QStringList lines = QCoro::waitFor(
        XmlUtils::getCompareSubtitleItems(QStringLiteral("lin"), QStringLiteral("z-zh")));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("[0:0:0.5-0:0:2.5]大家好，这节课我们对比z和zh。"));
    EXPECT_EQ(lines[2], QStringLiteral("[0:0:4.5-0:0:7.0]请跟我读：自主，杂志。"));
    // Feeds the raw lines to the subtitle parser, which must turn the bracketed times into
    // milliseconds: 4.5 seconds becomes 4500 and 7 seconds becomes 7000.
    const auto subtitles = AiPaperUtils::getCompareVideoSubtitle(QCoro::waitFor(
        XmlUtils::getCompareSubtitleItems(QStringLiteral("zhou"), QStringLiteral("j-q-x"))));
    ASSERT_EQ(subtitles.size(), 3u);
    EXPECT_EQ(subtitles[2].start, std::chrono::milliseconds(4500));
    EXPECT_EQ(subtitles[2].end, std::chrono::milliseconds(7000));

    // An unknown lesson gives a list with one empty string, so isEmpty() on the list doesn't
    // detect it. An unknown teacher has no asset file, and that read throws.
    EXPECT_EQ(QCoro::waitFor(
                  XmlUtils::getCompareSubtitleItems(QStringLiteral("lin"), QStringLiteral("none"))),
              QStringList{QString()});
    EXPECT_EQ(QCoro::waitFor(compareSubtitleFailure(QStringLiteral("nobody"))),
              "asset not found: assets/res/compare/nobody_subtitle.xml");
}

}  // namespace
