/*
 * Feeds JSON texts to the converter under a target type name and compares what comes back with a
 * second JSON text. Each table row runs through one parameterized test, which turns the
 * type-erased result back into JSON and also counts the debug lines the conversion wrote. A row
 * therefore fixes two things at once: the value, or its absence, and whether the failure was
 * silent. Two plain tests at the end cover what the table cannot hold, namely the exact debug
 * wording, the typed overload, and infinite or NaN numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/response_entity.h"

using Json = nlohmann::ordered_json;

namespace {

// A converted value back as JSON, keeping integers and reals apart, so one table covers all kinds.
Json jsonOfConverted(const std::any& value) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, so the types can
    // be tried in turn. It matches the stored type exactly: a plain int inside the any would not
    // be found by the int64_t branch and would end at the failure below.
    if (const auto* text = std::any_cast<QString>(&value)) {
        return text->toStdString();
    }
    if (const auto* whole = std::any_cast<int64_t>(&value)) {
        return *whole;
    }
    if (const auto* real = std::any_cast<double>(&value)) {
        return *real;
    }
    if (const auto* truth = std::any_cast<bool>(&value)) {
        return *truth;
    }
    if (const auto* time = std::any_cast<QDateTime>(&value)) {
        return json_convert_detail::isoText(*time);
    }
    if (const auto* map = std::any_cast<JsonMap>(&value)) {
        return map->json();
    }
    if (const auto* any = std::any_cast<JsonValue>(&value)) {
        return any->json();
    }
    if (const auto* envelope = std::any_cast<ResponseEntity>(&value)) {
        return envelope->toJson();
    }
    // This failure does not stop the test. The caller goes on with a JSON null, which cannot equal
    // the non-null value expected at that point, so the mismatch is reported as well.
    ADD_FAILURE() << "unexpected result type " << value.type().name();
    return {};
}

struct ConvertCase {
    const char* type;
    const char* input;     // JSON text
    // Because "null" stands for an empty result, a row cannot ask for a present result whose JSON
    // form is null.
    const char* expected;  // JSON text of the result; "null" for no result
    // True when the conversion must write exactly one debug line, false when it must write none.
    bool debugLine;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ConvertCase. Without it a failing row would be printed as raw bytes, mostly pointer values.
void PrintTo(const ConvertCase& c, std::ostream* out) {
    *out << c.type << " <- " << c.input;
}

class JsonConvertValueTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(JsonConvertValueTest, ConvertsByTheRulesOfItsTargetType) {
    const ConvertCase& c = GetParam();
    // The capture is set up before the conversion so that the lines written during the call can be
    // counted afterwards.
    JsonConvertDebugCapture debug;

    const std::any result = jsonConvert.convert(QString::fromLatin1(c.type), Json::parse(c.input));

    const Json expected = Json::parse(c.expected);
    if (expected.is_null()) {
        EXPECT_FALSE(result.has_value());
    } else {
        // A fatal check, because the steps after it need a value to turn back into JSON.
        ASSERT_TRUE(result.has_value());
        const Json actual = jsonOfConverted(result);
        EXPECT_EQ(actual, expected);
        // The JSON library compares numbers by value across kinds, so 80 equals 80.0 and the check
        // above would let an integer pass for a real. Comparing the float flag catches a double
        // conversion that returns the integer 80.
        EXPECT_EQ(actual.is_number_float(), expected.is_number_float())
            << "integers and reals must stay apart";
    }
    EXPECT_EQ(debug.lines().size(), c.debugLine ? 1 : 0) << debug.lines().join('\n').toStdString();
    // The count check above does not stop the test, so an empty list can still get here, and
    // front() on an empty list is undefined.
    if (c.debugLine && !debug.lines().isEmpty()) {
        EXPECT_TRUE(debug.lines().front().startsWith(QStringLiteral("asT<%1> ").arg(c.type)))
            << debug.lines().front().toStdString();
    }
}

// Null gives no result and no debug line whatever the target is. That holds even for the name
// "Unknown", although an unregistered name with a non-null input does write a line, as the Foo
// case further down shows.
INSTANTIATE_TEST_SUITE_P(NullGivesNullSilently, JsonConvertValueTest,
                         ::testing::Values(ConvertCase{"String", "null", "null", false},
                                           ConvertCase{"int", "null", "null", false},
                                           ConvertCase{"double", "null", "null", false},
                                           ConvertCase{"bool", "null", "null", false},
                                           ConvertCase{"DateTime", "null", "null", false},
                                           ConvertCase{"Map", "null", "null", false},
                                           ConvertCase{"ResponseEntity", "null", "null", false},
                                           ConvertCase{"Unknown", "null", "null", false}));

// Values that are not strings become their JSON text. The kind of number stays visible: 12 gives
// "12" while 12.0 gives "12.0". 1e21 comes out as "1e+21", and a list becomes compact text without
// spaces.
INSTANTIATE_TEST_SUITE_P(Text, JsonConvertValueTest,
                         ::testing::Values(ConvertCase{"String", R"("abc")", R"("abc")", false},
                                           ConvertCase{"String", "12", R"("12")", false},
                                           ConvertCase{"String", "-12", R"("-12")", false},
                                           ConvertCase{"String", "12.0", R"("12.0")", false},
                                           ConvertCase{"String", "85.5", R"("85.5")", false},
                                           ConvertCase{"String", "1e21", R"("1e+21")", false},
                                           ConvertCase{"String", "false", R"("false")", false},
                                           ConvertCase{"String", "[1,2]", R"("[1,2]")", false}));

// Reals are cut toward zero, so 5.9 gives 5 and -5.9 gives -5, and numeric text follows the same
// rule: "200.9" gives 200. Text may have blanks around it or be hexadecimal, as "0x1F" gives 31. A
// number above the signed 64-bit range stops at its maximum, 9223372036854775807. Unusable input
// such as "abc", true or an object gives no result silently; "Infinity" is the exception and
// writes a debug line.
INSTANTIATE_TEST_SUITE_P(
    Integer, JsonConvertValueTest,
    ::testing::Values(
        ConvertCase{"int", "80", "80", false}, ConvertCase{"int", R"("12")", "12", false},
        ConvertCase{"int", R"(" -12 ")", "-12", false},
        ConvertCase{"int", R"("0x1F")", "31", false}, ConvertCase{"int", "5.9", "5", false},
        ConvertCase{"int", "-5.9", "-5", false}, ConvertCase{"int", "1.5e3", "1500", false},
        ConvertCase{"int", R"("200.9")", "200", false},
        ConvertCase{"int", "18446744073709551615", "9223372036854775807", false},
        ConvertCase{"int", R"("abc")", "null", false}, ConvertCase{"int", R"("")", "null", false},
        ConvertCase{"int", "true", "null", false},
        ConvertCase{"int", R"("Infinity")", "null", true},
        ConvertCase{"int", R"({"a":1})", "null", false}));

// Unlike the integer rows, unusable input here writes a debug line: "abc" is silent for int but
// reported for double. An integer input must come back as a real, so 80 is expected as 80.0.
INSTANTIATE_TEST_SUITE_P(Real, JsonConvertValueTest,
                         ::testing::Values(ConvertCase{"double", "80", "80.0", false},
                                           ConvertCase{"double", "5.9", "5.9", false},
                                           ConvertCase{"double", R"("2.0")", "2.0", false},
                                           ConvertCase{"double", R"("1e-3")", "0.001", false},
                                           ConvertCase{"double", R"("abc")", "null", true},
                                           ConvertCase{"double", R"("")", "null", true},
                                           ConvertCase{"double", "true", "null", true},
                                           ConvertCase{"double", "[1]", "null", true}));

// Only true, the integer 1 and the exact texts "1" and "true" give true. The other non-null inputs
// here give false rather than no result, and without a debug line. Case matters, so "True" is
// false, and so does the kind of number: 1 is true but 1.0 is false.
INSTANTIATE_TEST_SUITE_P(TruthValue, JsonConvertValueTest,
                         ::testing::Values(ConvertCase{"bool", "true", "true", false},
                                           ConvertCase{"bool", "false", "false", false},
                                           ConvertCase{"bool", "1", "true", false},
                                           ConvertCase{"bool", R"("1")", "true", false},
                                           ConvertCase{"bool", "0", "false", false},
                                           ConvertCase{"bool", R"("0")", "false", false},
                                           ConvertCase{"bool", R"("true")", "true", false},
                                           ConvertCase{"bool", R"("True")", "false", false},
                                           ConvertCase{"bool", R"("TRUE")", "false", false},
                                           ConvertCase{"bool", R"("yes")", "false", false},
                                           ConvertCase{"bool", "1.0", "false", false},
                                           ConvertCase{"bool", "2", "false", false}));

// Text without a zone stays without one, while an offset is turned into UTC: 03:04:05 at +08:00
// becomes 19:04:05Z on the day before, with .123456 cut to .123. A day past the end of the month
// rolls over, so 30 February 2024, a leap year, becomes 1 March. A bare date followed by Z, a date
// with slashes and a plain number are refused with a debug line.
INSTANTIATE_TEST_SUITE_P(
    Time, JsonConvertValueTest,
    ::testing::Values(
        ConvertCase{"DateTime", R"("2024-01-02T03:04:05.678Z")", R"("2024-01-02T03:04:05.678Z")",
                    false},
        ConvertCase{"DateTime", R"("2024-01-02 03:04:05")", R"("2024-01-02T03:04:05.000")", false},
        ConvertCase{"DateTime", R"("2024-01-02")", R"("2024-01-02T00:00:00.000")", false},
        ConvertCase{"DateTime", R"("20240102T030405")", R"("2024-01-02T03:04:05.000")", false},
        ConvertCase{"DateTime", R"("2024-01-02T03:04:05.123456+08:00")",
                    R"("2024-01-01T19:04:05.123Z")", false},
        ConvertCase{"DateTime", R"("2024-02-30T10:00:00Z")", R"("2024-03-01T10:00:00.000Z")",
                    false},
        ConvertCase{"DateTime", R"("2024-01-02Z")", "null", true},
        ConvertCase{"DateTime", R"("02/01/2024")", "null", true},
        ConvertCase{"DateTime", "1700000000000", "null", true}));

// A map target accepts only a JSON object. The text "{}" is not decoded into one and is refused
// with a debug line, as is a list. The "dynamic" target hands the list through as it came.
INSTANTIATE_TEST_SUITE_P(
    Object, JsonConvertValueTest,
    ::testing::Values(ConvertCase{"Map", R"({"b":1,"a":[2]})", R"({"b":1,"a":[2]})", false},
                      ConvertCase{"Map<String, dynamic>", "{}", "{}", false},
                      ConvertCase{"Map<String, dynamic>", "[1]", "null", true},
                      ConvertCase{"Map<String, dynamic>", R"("{}")", "null", true},
                      ConvertCase{"dynamic", "[1,2]", "[1,2]", false}));

// A record writes its six keys even when the input held only "code", with null for the absent
// ones. Input that is not an object is refused with a debug line, and so is a one-element list
// around an object. The last two rows fail through their type names: neither the list type nor
// LineContentEntity gives a result, although an object or a list of objects is supplied.
INSTANTIATE_TEST_SUITE_P(
    Record, JsonConvertValueTest,
    ::testing::Values(
        ConvertCase{"ResponseEntity", R"({"code":200})",
                    R"({"success":null,"code":200,"msg":null,"data":null,"currentTime":null,)"
                    R"("exStack":null})",
                    false},
        ConvertCase{"ResponseEntity", R"("text")", "null", true},
        ConvertCase{"ResponseEntity", "12", "null", true},
        ConvertCase{"ResponseEntity", "[{}]", "null", true},
        ConvertCase{"List<ResponseEntity>", "[{}]", "null", true},
        ConvertCase{"LineContentEntity", "{}", "null", true}));

TEST(JsonConvertTest, DebugLineNamesTypeErrorAndTrace) {
    JsonConvertDebugCapture debug;

    // The two names passed here end up joined by a dot at the end of the debug line, as
    // "TestSubject.score". The next call passes none, and its line ends in "JsonConvert.convert".
    EXPECT_FALSE(jsonConvert.convert<double>(Json("abc"), {"TestSubject", "score"}));
    EXPECT_FALSE(jsonConvert.convert(QStringLiteral("Foo"), Json::object()).has_value());

    // Comparing the whole list fixes the order and the number of lines as well as their wording.
    EXPECT_EQ(debug.lines(),
              QStringList({QStringLiteral("asT<double> FormatException: Invalid double at "
                                          "TestSubject.score"),
                           QStringLiteral("asT<Foo> Foo unimplemented,you can try running the "
                                          "app again at JsonConvert.convert")}));
}

TEST(JsonConvertTest, TypedConvertMatchesTheRules) {
    JsonConvertDebugCapture debug;

    // The typed overload returns an optional, and an empty optional is unequal to a plain value,
    // so these checks also prove that a result is there.
    EXPECT_EQ(jsonConvert.convert<double>(Json(80)), 80.0);
    EXPECT_EQ(jsonConvert.convert<int64_t>(Json(-5.9)), -5);
    EXPECT_EQ(jsonConvert.convert<bool>(Json("1")), true);
    EXPECT_EQ(jsonConvert.convert<QString>(Json(12.0)), QStringLiteral("12.0"));
    // JSON text has no notation for infinity or NaN, so these inputs are built from doubles and
    // cannot be rows of the table.
    EXPECT_FALSE(jsonConvert.convert<int64_t>(Json(std::numeric_limits<double>::infinity())));
    EXPECT_FALSE(jsonConvert.convert<int64_t>(Json(std::numeric_limits<double>::quiet_NaN())));
    // The capture has been running since the start of the test, so a total of two also proves that
    // the four successful conversions above were silent.
    EXPECT_EQ(debug.lines().size(), 2) << "infinite and NaN reals cannot be truncated";

    // A braced list of pairs that start with a string is read as an object, so this is {"code":
    // "201", "data": {"k": 1}}. The code arrives as text and must be read as the number 201, while
    // the data stays plain JSON.
    const Json object = {{"code", "201"}, {"data", {{"k", 1}}}};
    const auto envelope = jsonConvert.convert<ResponseEntity>(object);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->code, 201);
    EXPECT_EQ(envelope->data.json(), Json({{"k", 1}}));
}

}  // namespace
