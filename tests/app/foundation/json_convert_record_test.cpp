/*
 * Checks the record reader and writer, which work from a field list declared once per type. The
 * RecordFields specializations tie keys to members, and records::read, write, readOss, writeOss,
 * columns and row all follow them. The three test types cover marks, an item that nests them, and
 * a holder with shared marks. A central rule is that a bad single value keeps the field's default,
 * while a bad list fails the whole record.
 */
#include <gtest/gtest.h>

#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/record_io.h"

using Json = nlohmann::ordered_json;

namespace {

// A per-character mark as the paper records hold them.
struct TestMark {
    static constexpr std::string_view typeName = "TestMark";

    std::optional<QString> word;
    std::optional<int64_t> index;
    std::optional<double> score;
    bool isAccent = false;
    std::vector<int64_t> pinScores;
    // Declared with a short key and left out of the long form, so toJson does not write it and
    // fromJson does not read it.
    std::optional<QString> recTone;  // object-storage form only

    static TestMark fromJson(const Json& json) { return records::read<TestMark>(json); }
    static TestMark fromJsonOss(const Json& json) { return records::readOss<TestMark>(json); }
    Json toJson() const { return records::write(*this); }
    Json toJsonOss() const { return records::writeOss(*this); }
};

// An item holding marks flat, in parts and singly, with every kind of field.
struct TestItem {
    static constexpr std::string_view typeName = "TestItem";

    // Starts with a recognizable value, as the texts list does, so a test can tell a kept default
    // from a field that was overwritten with something empty.
    QString id = QStringLiteral("fresh");
    double score = 0.0;
    std::optional<QDateTime> createdAt;
    std::vector<QString> texts{QStringLiteral("default")};
    std::vector<TestMark> marks;
    std::vector<std::vector<TestMark>> parts;
    std::optional<std::vector<int64_t>> terms;
    std::optional<TestMark> first;
    JsonMap params;
    JsonValue extra;
    // Not in the field list below, so it does not appear in the written JSON.
    QString memoryOnly;

    static TestItem fromJson(const Json& json) { return records::read<TestItem>(json); }
    Json toJson() const { return records::write(*this); }
};

// A holder whose marks are shared with other holders (an item's lines hold the same marks).
struct TestSharedMarks {
    static constexpr std::string_view typeName = "TestSharedMarks";

    std::vector<std::shared_ptr<TestMark>> marks;

    static TestSharedMarks fromJson(const Json& json) {
        return records::read<TestSharedMarks>(json);
    }
    Json toJson() const { return records::write(*this); }
};

}  // namespace

// The unnamed namespace is closed before this point because a specialization has to be declared in
// a namespace that encloses the original template.
template <>
struct records::RecordFields<TestSharedMarks> {
    static constexpr auto fields = std::tuple{field("marks", &TestSharedMarks::marks)};
};

// The order of the tuple is the order of the written keys. A field takes part in the short form
// only with oss and in the table only with column, so pinScores is in neither. The index field
// shows that a column may be renamed without touching its JSON key: "index" in JSON,
// "chapterIndex" in the table.
template <>
struct records::RecordFields<TestMark> {
    static constexpr auto fields = std::tuple{
        field("word", &TestMark::word).oss("w").column(),
        field("index", &TestMark::index).column("chapterIndex"),
        field("score", &TestMark::score).oss("sc").column(),
        field("isAccent", &TestMark::isAccent).column(),
        field("pinScores", &TestMark::pinScores),
        field("recTone", &TestMark::recTone).oss("rt").notInLongForm(),
    };
};

template <>
struct records::RecordFields<TestItem> {
    static constexpr auto fields = std::tuple{
        field("id", &TestItem::id).primaryKey(),
        field("score", &TestItem::score).column(),
        field("createdAt", &TestItem::createdAt).column(),
        field("texts", &TestItem::texts),
        field("marks", &TestItem::marks),
        field("parts", &TestItem::parts),
        field("terms", &TestItem::terms),
        field("first", &TestItem::first),
        field("params", &TestItem::params),
        field("extra", &TestItem::extra),
    };
};

namespace {

// Sets just the word and the score. The index stays empty, the accent false and the pin scores an
// empty list, which is what the expected texts rely on.
TestMark markOf(const char* word, double score) {
    TestMark mark;
    mark.word = QString::fromUtf8(word);
    mark.score = score;
    return mark;
}

TEST(JsonConvertRecordTest, WriterKeepsDeclarationOrderRealsAndNulls) {
    TestItem item;
    item.id = QStringLiteral("u_1");
    // An integral value in a real field must still be written as 85.0, so that the text shows a
    // real number.
    item.score = 85;
    item.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    item.texts = {QStringLiteral("你好")};
    TestMark accented = markOf("好", 60.5);
    accented.isAccent = true;
    accented.pinScores = {90, 80};
    item.marks = {markOf("你", 90), accented};
    item.parts = {{markOf("你", 90)}, {}};
    item.first = markOf("你", 90);
    // The keys are deliberately not in alphabetical order: z has to stay before a in the output.
    item.params = JsonMap(Json{{"z", 1}, {"a", 2}});
    item.extra = JsonValue(Json::array({1, "x"}));

    // The same mark is used in the flat list, in the parts and as the single record, so one
    // expected text serves all three places.
    const std::string mark90 =
        R"({"word":"你","index":null,"score":90.0,"isAccent":false,"pinScores":[]})";
    EXPECT_EQ(
        item.toJson().dump(),
        R"({"id":"u_1","score":85.0,"createdAt":"2023-11-14T22:13:20.123Z","texts":["你好"],)"
        R"("marks":[)" +
            mark90 +
            R"(,{"word":"好","index":null,"score":60.5,"isAccent":true,"pinScores":[90,80]}],)"
            R"("parts":[[)" +
            mark90 + R"(],[]],"terms":null,"first":)" + mark90 +
            R"(,"params":{"z":1,"a":2},"extra":[1,"x"]})");

    // Goes through text and back. Comparing the rewritten JSON covers the declared fields in one
    // step, including terms, which is null here and must stay without a value.
    const TestItem back = TestItem::fromJson(Json::parse(item.toJson().dump()));
    EXPECT_EQ(back.toJson(), item.toJson());
    EXPECT_EQ(back.createdAt, item.createdAt);
}

// Absent and null fields keep their defaults silently, while a value that cannot be converted
// keeps its default and leaves a debug line. The four lines match the four bad values: score,
// createdAt, first and params. The null texts and id add none.
TEST(JsonConvertRecordTest, ReaderKeepsDefaultsForAbsentNullAndUnconvertibleValues) {
    JsonConvertDebugCapture debug;
    const TestItem item = TestItem::fromJson(Json::parse(
        R"({"score":"abc","texts":null,"createdAt":"yesterday","first":{"pinScores":["a"]},)"
        R"("params":[1],"id":null})"));

    EXPECT_EQ(item.id, QStringLiteral("fresh"));
    EXPECT_EQ(item.score, 0.0);
    EXPECT_EQ(item.texts, std::vector<QString>{QStringLiteral("default")});
    EXPECT_FALSE(item.createdAt);
    EXPECT_FALSE(item.first) << "a nested record that fails to read leaves its field as it was";
    EXPECT_EQ(item.params.json(), Json::object());
    EXPECT_EQ(debug.lines().size(), 4) << debug.lines().join('\n').toStdString();
}

// Elements are converted one by one to the field's type: the text "2" becomes 2, 3.7 is cut to 3
// rather than rounded to 4, and the number 5 becomes the text "5".
TEST(JsonConvertRecordTest, ReaderConvertsEachListElement) {
    const TestItem item = TestItem::fromJson(Json::parse(
        R"({"terms":[1,"2",3.7],"texts":[5,"a"],"parts":[[{"word":"你"}],[]],"marks":[]})"));

    EXPECT_EQ(item.terms, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(item.texts, (std::vector<QString>{QStringLiteral("5"), QStringLiteral("a")}));
    ASSERT_EQ(item.parts.size(), 2u);
    EXPECT_EQ(item.parts[0].at(0).word, QStringLiteral("你"));
    EXPECT_TRUE(item.parts[1].empty());
}

// A list is read completely or not at all, since dropping an element would shift the ones after
// it. The error passes through nested lists and list records up to the outer reader. This differs
// from a single nested record such as first, whose failure stays within its field.
TEST(JsonConvertRecordTest, BadListFailsTheReaderAndMakesItNullThroughConvert) {
    const char* const badItems[] = {
        R"({"terms":"1,2"})",                   // not a list
        R"({"terms":[1,"a"]})",                 // an element that gives nothing
        R"({"terms":[1,null]})",                // a null element
        R"({"marks":[{"word":"你"},"x"]})",     // an element that is no record
        R"({"marks":[{"pinScores":["a"]}]})",   // an element record whose own list fails
        R"({"parts":[[{"word":"你"}],null]})",  // a null inner list
        R"({"parts":[{"word":"你"}]})",         // an inner element that is not a list
    };
    for (const char* text : badItems) {
        const Json json = Json::parse(text);
        // Created anew for each case, so lines from an earlier case cannot satisfy the checks
        // below.
        JsonConvertDebugCapture debug;
        EXPECT_THROW(TestItem::fromJson(json), JsonConvertError) << text;
        // The same input does not throw through convert: the error is turned into an empty result,
        // and the last debug line names the type that failed.
        EXPECT_FALSE(jsonConvert.convert<TestItem>(json)) << text;
        ASSERT_FALSE(debug.lines().isEmpty()) << text;
        EXPECT_TRUE(debug.lines().back().startsWith(QStringLiteral("asT<TestItem> "))) << text;
    }
    // The top level has to be an object; even an empty list is refused.
    EXPECT_THROW(TestItem::fromJson(Json::array()), JsonConvertError);
}

TEST(JsonConvertRecordTest, SharedListElementsAreReadAsRecordsAndWrittenBack) {
    const Json json = Json::parse(R"({"marks":[{"word":"你","score":80.0},{"word":"好"}]})");
    const TestSharedMarks holder = TestSharedMarks::fromJson(json);
    ASSERT_EQ(holder.marks.size(), 2u);
    EXPECT_EQ(holder.marks[1]->word, QStringLiteral("好"));

    // Copying the holder copies the shared pointers, not the marks behind them. The score set
    // through the copy therefore shows up in the first holder, and code that needs independent
    // marks has to clone them.
    TestSharedMarks sharing = holder;
    sharing.marks[0]->score = 42.0;
    EXPECT_EQ(holder.marks[0]->score, 42.0);  // copies share the marks

    TestMark unscored;
    unscored.word = QStringLiteral("好");
    // The second mark came without a score. It must write exactly like a fresh mark with the same
    // word, so the missing fields keep their defaults.
    EXPECT_EQ(holder.toJson()["marks"][1], unscored.toJson());
    // A null element is an error here too and does not become an empty pointer in the list, so
    // readers of a parsed list need not expect one.
    EXPECT_THROW(TestSharedMarks::fromJson(Json::parse(R"({"marks":[{"word":"你"},null]})")),
                 JsonConvertError);
}

TEST(JsonConvertRecordTest, ObjectStorageFormUsesTheShortKeys) {
    TestMark mark = markOf("好", 60.5);
    mark.index = 3;
    mark.recTone = QStringLiteral("3");

    // The index is set but has no short key, so it is missing from this form, as are the accent
    // and the pin scores. A round trip through the short form therefore loses these fields.
    EXPECT_EQ(mark.toJsonOss().dump(), R"({"w":"好","sc":60.5,"rt":"3"})");
    EXPECT_EQ(mark.toJson().dump(),
              R"({"word":"好","index":3,"score":60.5,"isAccent":false,"pinScores":[]})")
        << "fields of the short form only are not written in the long form";

    // Short-form values are converted like long-form ones: the text "60.5" becomes a real and the
    // number 3 becomes text.
    const TestMark back =
        TestMark::fromJsonOss(Json::parse(R"({"w":"好","sc":"60.5","rt":3,"index":3})"));
    EXPECT_EQ(back.word, QStringLiteral("好"));
    EXPECT_EQ(back.score, 60.5);
    EXPECT_EQ(back.recTone, QStringLiteral("3"));
    EXPECT_FALSE(back.index) << "a field without a short key is not read from the short form";
    EXPECT_FALSE(TestMark::fromJson(Json::parse(R"({"recTone":"3"})")).recTone);
}

TEST(JsonConvertRecordTest, ColumnsAndRowComeFromTheDeclaration) {
    const auto columns = records::columns<TestMark>();
    // Four of the six fields are marked as columns. The assertion also protects the loop below,
    // which indexes a table of four expected entries by the number of columns.
    ASSERT_EQ(columns.size(), 4u);
    const struct {
        const char* field;
        const char* name;
        const char* type;
    } expected[] = {{"word", "word", "TEXT"},
                    {"index", "chapterIndex", "INTEGER"},
                    {"score", "score", "REAL"},
                    {"isAccent", "isAccent", "INTEGER"}};
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].field, expected[i].field);
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].sqlType, expected[i].type);
        EXPECT_FALSE(columns[i].primaryKey);
    }
    const auto itemColumns = records::columns<TestItem>();
    // The id, score and createdAt fields. Lists, nested records and raw JSON values are not marked
    // as columns, so they have no place in the row.
    ASSERT_EQ(itemColumns.size(), 3u);
    EXPECT_TRUE(itemColumns[0].primaryKey);
    EXPECT_EQ(itemColumns[2].sqlType, "INTEGER") << "times are stored as milliseconds";

    TestMark mark = markOf("好", 85);
    mark.index = 2;
    mark.isAccent = true;
    // A row uses column names and storage types, so it differs from toJson: index appears as
    // chapterIndex and true as 1.
    EXPECT_EQ(records::row(mark).dump(),
              R"({"word":"好","chapterIndex":2,"score":85.0,"isAccent":1})");
    TestItem item;
    item.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    // The time is stored as the same millisecond number it was built from, where toJson writes an
    // ISO text.
    EXPECT_EQ(records::row(item).dump(), R"({"id":"fresh","score":0.0,"createdAt":1700000000123})");
    // Unlike toJson, which writes null for empty optionals, a row omits them. The accent is a
    // plain bool and always has a value, so it remains as 0.
    EXPECT_EQ(records::row(TestMark{}).dump(), R"({"isAccent":0})")
        << "columns without a value are left out";
}

}  // namespace
