/*
 * Checks two functions that rewrite a JSON tree: one lets "_win" keys override the keys they are
 * named after, the other decodes strings that themselves hold JSON. Both go through the same
 * helper, which takes the function as a pointer and a list of input and expected texts. Separate
 * tests cover what such a list does not express, namely the exception for a non-object and the
 * kind of a decoded number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "lib_base/utils/json_util.h"

namespace {

using nlohmann::ordered_json;

// Both members are JSON text, and the helper parses both, so spacing in the cases does not matter.
struct JsonRewriteCase {
    const char* input;
    const char* expected;
};

// Compares the dumps so that key order counts too.
void expectRewrites(ordered_json (*rewrite)(const ordered_json&),
                    std::initializer_list<JsonRewriteCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(rewrite(ordered_json::parse(c.input)).dump(),
                  ordered_json::parse(c.expected).dump())
            << c.input;
    }
}

TEST(JsonUtilRewriteTest, WinKeysOverrideTheirPlainTwins) {
    // A "_win" key is kept after its value has been copied, and it creates nothing when the plain
    // key is absent: {"b_win": 3} stays as it is. The suffix alone also counts, with the empty key
    // as its twin, whereas "win" and "a_wi" do not match.
    expectRewrites(&JsonUtil::processPlatformSpecificFields,
                   {
                       {R"({"a": 1, "a_win": 2})", R"({"a": 2, "a_win": 2})"},
                       {R"({"b_win": 3})", R"({"b_win": 3})"},
                       {R"({"x": {"a": 1, "a_win": 2}})", R"({"x": {"a": 2, "a_win": 2}})"},
                       // Key order stays that of the input.
                       {R"({"z": 1, "m": 0, "z_win": 3})", R"({"z": 3, "m": 0, "z_win": 3})"},
                       // Objects inside lists, and lists inside lists, are rewritten as well.
                       {R"({"l": [{"a": 1, "a_win": 2}, [{"c": 0, "c_win": 5}], 7, "s"]})",
                        R"({"l": [{"a": 2, "a_win": 2}, [{"c": 5, "c_win": 5}], 7, "s"]})"},
                       // The twin takes the "_win" value as it came, not its rewritten form.
                       {R"({"a": 1, "a_win": {"c": 1, "c_win": 2}})",
                        R"({"a": {"c": 1, "c_win": 2}, "a_win": {"c": 2, "c_win": 2}})"},
                       {R"({"": 1, "_win": 2})", R"({"": 2, "_win": 2})"},
                       {R"({"win": 1, "a_wi": 2})", R"({"win": 1, "a_wi": 2})"},
                   });
}

// Lists are walked when they sit inside an object, but the outermost value must itself be an
// object. A list, a string, a number and null at the top each throw.
TEST(JsonUtilRewriteTest, PlatformFieldsOfANonObjectAreAnError) {
    for (const char* text : {"[1, 2]", R"("a")", "3", "null"}) {
        EXPECT_THROW(JsonUtil::processPlatformSpecificFields(ordered_json::parse(text)),
                     std::invalid_argument)
            << text;
    }
}

TEST(JsonUtilRewriteTest, TextsHoldingJsonAreDecodedRecursively) {
    // Whatever parses as JSON is replaced, bare scalars included, so the text "null" becomes a
    // real null and " 7 " becomes 7. Text that does not parse, such as "", "not json" or an object
    // without its closing brace, stays a string. In the nested case the text under "k" first
    // becomes a list, then its "2" becomes 2, and its last element becomes an object whose "[3]"
    // becomes [3].
    expectRewrites(
        &JsonUtil::expandJson,
        {
            {R"({"k": "{\"n\": 1}"})", R"({"k": {"n": 1}})"},
            {R"({"k": "not json", "j": ""})", R"({"k": "not json", "j": ""})"},
            {R"(["12", "true", "null", "1.0", " 7 "])", R"([12, true, null, 1.0, 7])"},
            // Decoded values are expanded in turn, text inside text included.
            {R"({"k": "[1, \"2\", \"{\\\"a\\\": \\\"[3]\\\"}\"]"})",
             R"({"k": [1, 2, {"a": [3]}]})"},
            {R"("\"{\\\"a\\\": 1}\"")", R"({"a": 1})"},
            {R"({"b": 1, "a": "{\"y\": 1, \"x\": 2}"})", R"({"b": 1, "a": {"y": 1, "x": 2}})"},
            {R"({"n": 5, "f": 2.5, "t": false, "z": null})",
             R"({"n": 5, "f": 2.5, "t": false, "z": null})"},
            {R"({"k": "{\"n\": 1"})", R"({"k": "{\"n\": 1"})"},
        });
}

TEST(JsonUtilRewriteTest, ExpandedNumbersKeepTheirKind) {
    // The kind follows the spelling inside the string: "85" must become an integer and "85.0" a
    // real, although the two are equal in value.
    const ordered_json expanded = JsonUtil::expandJson(ordered_json::parse(R"(["85", "85.0"])"));
    EXPECT_TRUE(expanded[0].is_number_integer());
    EXPECT_TRUE(expanded[1].is_number_float());
}

}  // namespace
