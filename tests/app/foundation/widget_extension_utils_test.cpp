/*
 * Checks the mean of integer and floating-point lists and the removal of digits from text.
 */
#include <gtest/gtest.h>

#include <QList>
#include <vector>

#include "utils/util_extensions.h"

namespace {

TEST(ListExtensionTest, AverageIsTheMeanOrZero) {
    EXPECT_DOUBLE_EQ(ListExtension::average(std::vector<int>{80, 90, 100}), 90.0);
    EXPECT_DOUBLE_EQ(ListExtension::average(QList<double>{1.5, 2.0}), 1.75);
    // An empty list gives 0.0, not the NaN of a division by zero.
    EXPECT_DOUBLE_EQ(ListExtension::average(std::vector<double>{}), 0.0);
}

TEST(StringExtensionTest, RemoveNumbersDropsOnlyDigits) {
    // Digits go wherever they stand, and what is left closes up, spaces kept: "hao3 ma5" becomes
    // "hao ma".
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("好1"), QStringLiteral("好")},
        {QStringLiteral("a1b22c333"), QStringLiteral("abc")},
        {QStringLiteral("hao3 ma5"), QStringLiteral("hao ma")},
        {QStringLiteral("１２"), QStringLiteral("１２")},  // full-width digits stay
        {QString(), QString()},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtension::removeNumbers(text), expected) << text.toStdString();
    }
}

}  // namespace
