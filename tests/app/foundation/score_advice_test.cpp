/*
 * Reads advice texts from a string resource, directly with XmlUtils::getXmlString and through
 * ScoreUtils::initScoreData, which loads both. The calls are awaited with QCoro::waitFor, and
 * their log lines are checked by capturing standard output around the call and passing it to
 * clogMessages.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <QCoroTask>

#include "support/clog_messages.h"
#include "utils/score_result/score_utils.h"
#include "utils/xml_utils.h"

namespace {

const QString kAdviceStrings = QStringLiteral("assets/res/strings.xml");

bool adviceContains(const std::string& message, const char* part) {
    return message.find(part) != std::string::npos;
}

TEST(ScoreAdviceTest, TheShippedResourceHoldsBothAdviceTexts) {
    for (const char* name : {"advice_total_simplify", "advice_total"}) {
        const QString text =
            QCoro::waitFor(XmlUtils::getXmlString(QString::fromLatin1(name), kAdviceStrings));
        EXPECT_FALSE(text.isEmpty()) << name;
        // A '<' here would mean that markup came back along with the text.
        EXPECT_FALSE(text.contains(u'<')) << name;
    }
}

TEST(ScoreAdviceTest, AMissingStringOrAssetGivesAnEmptyTextAndIsLogged) {
    const struct {
        const char* name;
        QString path;
        // The missing tag has its name pinned too; the other two rows compare just the shared
        // prefix, so the reason behind it may vary.
        const char* failure;
    } cases[] = {
        {"advice_none", kAdviceStrings, "加载XML字符串失败: 未找到标签: advice_none"},
        {"advice_total", QStringLiteral("assets/res/none.xml"), "加载XML字符串失败: "},
        {"advice_total", QString(), "加载XML字符串失败: "},
    };
    for (const auto& c : cases) {
        // One capture can be active at a time, so each round must end its own before the next
        // begins.
        testing::internal::CaptureStdout();
        const QString text =
            QCoro::waitFor(XmlUtils::getXmlString(QString::fromUtf8(c.name), c.path));
        const auto messages = clogMessages(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(text.isEmpty()) << c.name;
        // Stops the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(adviceContains(messages.back(), c.failure)) << messages.back();
    }
}

TEST(ScoreAdviceTest, PreloadReadsBothTextsInOrderThenLogs) {
    testing::internal::CaptureStdout();
    QCoro::waitFor(ScoreUtils::initScoreData());
    const auto messages = clogMessages(testing::internal::GetCapturedStdout());
    // Two lines per text, start and finish, plus the closing one. The first finish stands before
    // the second start, so the loads run one after the other.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_TRUE(adviceContains(messages[0],
                               "   开始加载 advice_total_simplify  路径：assets/res/strings.xml"))
        << messages[0];
    EXPECT_TRUE(adviceContains(messages[1], "   完成加载 advice_total_simplify")) << messages[1];
    EXPECT_TRUE(adviceContains(messages[2], "   开始加载 advice_total  路径：")) << messages[2];
    EXPECT_TRUE(adviceContains(messages[3], "   完成加载 advice_total")) << messages[3];
    EXPECT_EQ(messages[4], "123");
}

}  // namespace
