/*
 * Checks that courseIntroductionUrl adds a user id and an optional region to a course link, and
 * yields no value for text that is not an http or https address with a host.
 */
#include <gtest/gtest.h>

#include "new/model/course_intro_url.h"

namespace {

// The id u&1 must come out as u%261, or its ampersand would start another parameter. An empty
// region adds no parameter, and a fragment such as #top stays behind the query.
TEST(CourseIntroductionUrl, AddsUserAndRegionToTheQuery) {
    const struct {
        const char* detailUrl2;
        const char* region;
        const char* expected;
    } cases[] = {
        {"https://h5.example/intro", "", "https://h5.example/intro?userId=u%261"},
        {"https://h5.example/intro?course=7", "jiangsu",
         "https://h5.example/intro?course=7&userId=u%261&region=jiangsu"},
        {"http://h5.example/a#top", "", "http://h5.example/a?userId=u%261#top"},
    };
    for (const auto& c : cases) {
        const auto url = courseIntroductionUrl(QString::fromUtf8(c.detailUrl2),
                                               QStringLiteral("u&1"), QString::fromUtf8(c.region));
        ASSERT_TRUE(url) << c.detailUrl2;
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), QString::fromUtf8(c.expected)) << c.detailUrl2;
    }
}

TEST(CourseIntroductionUrl, RefusesWhatIsNotAWebAddress) {
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "mqqapi://im/chat",
                            "https://", "/relative/page"}) {
        EXPECT_FALSE(courseIntroductionUrl(QString::fromUtf8(bad), QStringLiteral("u"), {})) << bad;
    }
}

}  // namespace
