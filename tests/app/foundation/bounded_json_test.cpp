/*
 * Checks a JSON reader that refuses text nested deeper than BoundedJson::kMaxDepth and otherwise
 * agrees with nlohmann::json. tryParse reports a refusal as a discarded value, parse throws; the
 * cases run both on the same text.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "generated/json/base/bounded_json.h"

namespace {

// The inner text adds its own levels to depth; the default 1 is a plain number and adds none.
std::string nestedArrays(int depth, const std::string& inner = "1") {
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

std::string nestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "{\"k\":";
    }
    return text + "1" + std::string(std::size_t(depth), '}');
}

// Gives count empty arrays, but never fewer than one. The depth must drop again at each closing
// bracket, or 20000 neighbours would count as 20000 levels.
std::string sideBySide(int count) {
    std::string text = "[]";
    for (int i = 1; i < count; ++i) {
        text += ",[]";
    }
    return text;
}

TEST(BoundedJsonTest, NestingPastTheLimitIsRefusedAndEverythingElseReadsAsBefore) {
    // With a limit of 128 the mixed case has 64 arrays around 65 objects, 129 levels in all, so
    // both kinds must share one count.
    constexpr int kLimit = BoundedJson::kMaxDepth;
    const struct {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"arrays at the limit", nestedArrays(kLimit), true},
        {"arrays one past the limit", nestedArrays(kLimit + 1), false},
        {"objects at the limit", nestedObjects(kLimit), true},
        {"objects one past the limit", nestedObjects(kLimit + 1), false},
        {"40,000 levels", nestedArrays(40000), false},
        {"unclosed deep arrays", std::string(40000, '['), false},
        {"objects inside arrays past the limit",
         nestedArrays(kLimit / 2, nestedObjects(kLimit / 2 + 1)), false},
        {"brackets inside a text are no nesting", "{\"t\":\"" + std::string(40000, '[') + "\"}",
         true},
        {"many values side by side", "[" + sideBySide(20000) + "]", true},
        {"a real engine answer",
         R"({"sentenceInfo":[{"characters":[{"phonemes":[{"score":90}]}]}]})", true},
        {"a scalar", "12", true},
        {"not JSON", "{\"a\":", false},
        {"a number past the double range", "[1e400]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!BoundedJson::tryParse<nlohmann::json>(c.text).is_discarded(), c.read);
        EXPECT_EQ(!BoundedJson::tryParse<nlohmann::ordered_json>(c.text).is_discarded(), c.read);
        // An accepted text must also give the same value as the library's own parser.
        if (c.read) {
            EXPECT_EQ(BoundedJson::parse<nlohmann::json>(c.text), nlohmann::json::parse(c.text));
        } else {
            EXPECT_THROW(BoundedJson::parse<nlohmann::ordered_json>(c.text),
                         nlohmann::json::exception);
        }
    }
}

TEST(BoundedJsonTest, TheRefusalNamesTheLimit) {
    try {
        BoundedJson::parse<nlohmann::json>(nestedArrays(BoundedJson::kMaxDepth + 1));
        // Reached only when nothing was thrown; without it a missing refusal would pass unnoticed.
        FAIL() << "no error";
    } catch (const nlohmann::json::parse_error& error) {
        // The text spells out 128, so a change of kMaxDepth has to be made here as well.
        EXPECT_NE(std::string(error.what()).find("JSON nested deeper than 128 levels"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
