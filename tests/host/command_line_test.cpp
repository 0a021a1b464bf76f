/*
 * Checks how raw program arguments become a QStringList: the program name is dropped, and the rest
 * are decoded as UTF-8 in order.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "run_host.h"

namespace {

QStringList collect(std::vector<const char*> argv) {
    return host::CollectCommandLineArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(CollectCommandLineArguments, SkipsTheProgramAndKeepsOrder) {
    EXPECT_EQ(collect({"/opt/Sonara"}), QStringList());
    const QStringList arguments = collect({"/opt/Sonara", "--paper", "普通话 测试"});
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0], "--paper");
    EXPECT_EQ(arguments[1], QStringLiteral("普通话 测试"));
    // Six UTF-16 units, not sixteen bytes; the space does not split the argument.
    EXPECT_EQ(arguments[1].size(), 6);
}

// The bytes 0xff and 0xfe never occur in UTF-8. The whole argument is emptied, "bad" included, but
// keeps its place.
TEST(CollectCommandLineArguments, IllFormedArgumentBecomesEmptyInItsPlace) {
    EXPECT_EQ(collect({"Sonara", "a", "bad\xff\xfe", "-platform"}),
              QStringList({"a", "", "-platform"}));
}

}  // namespace
