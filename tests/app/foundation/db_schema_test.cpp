/*
 * Checks the path from entity classes to SQLite: the registry's list of fields and annotations,
 * the CREATE TABLE text made from it, reading members by name, and conversion of records to rows
 * and back. The expected schema is written out by hand in kSchemaTables and turned into SQL by
 * schemaExpectedCreate(), independently of the registry. The fixture uses the shared registry,
 * while one test builds its own to see the states before and after initialize().
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_user_entity.h"
#include "generated/json/base/record_io.h"

using Json = nlohmann::ordered_json;

namespace {

// Each stored table as "column TYPE" in order, with its primary key.
struct SchemaTable {
    const char* table;
    // Columns are separated by a vertical bar, and their order counts because the whole statement
    // is compared as text.
    const char* columns;
    // Key columns, separated in the same way; when there are none, the statement has no PRIMARY
    // KEY clause.
    const char* primaryKey;
};

// These are column names, which can differ from the member names: dye_word_pin has chapterIndex
// where the entity has index. A stored field that is added, moved or given another type must be
// changed here too.
const SchemaTable kSchemaTables[] = {
    {"ai_paper",
     "id TEXT|version INTEGER|type INTEGER|contentId TEXT|subIndex INTEGER|userId TEXT|"
     "timeStamp INTEGER|scoreTime TEXT|engine INTEGER|rank INTEGER|score REAL|"
     "defeatPercent INTEGER|zcsScore REAL|nasalScore REAL|toneScore REAL|nlhfScore REAL|"
     "jqxScore REAL|otherScore REAL|contentName TEXT|rklSampleAudioUrl TEXT|audioPath TEXT|"
     "testIndex INTEGER|regionTestIndex TEXT|auFormat TEXT|wordScore REAL|termScore REAL|"
     "articleScore REAL|topicScore REAL|duration INTEGER|duxueStudentTaskDetailId INTEGER|"
     "volume INTEGER|speed1 INTEGER|speed2 INTEGER|speed3 INTEGER|speed4 INTEGER|"
     "volume1 INTEGER|volume2 INTEGER|volume3 INTEGER|volume4 INTEGER|fluency1 INTEGER|"
     "fluency2 INTEGER|fluency3 INTEGER|fluency4 INTEGER|type1 INTEGER|wordAuCount INTEGER|"
     "termAuCount INTEGER|articleAuCount INTEGER|urlPath TEXT|wordResult TEXT|termResult TEXT|"
     "articleResult TEXT|locked INTEGER|wordQuantity INTEGER|engineOnline INTEGER|"
     "engineVersion INTEGER|pointCount INTEGER|articleTitle TEXT|topicChoose INTEGER|"
     "topicTitle TEXT|topicTitle2 TEXT|topicSpeakSec INTEGER|topicRepetitionRate REAL|"
     "topicPauseTimes INTEGER|articlePauseCount INTEGER|articleStandardPause INTEGER|"
     "topicEffectiveDuration INTEGER|topicKeyWordTimes INTEGER|topicInvalidTimes INTEGER|"
     "topicRepeatTimes INTEGER|topicDialectWordTimes INTEGER|courseName TEXT|"
     "rklTestTime INTEGER|rklTeacherExample TEXT|estimateType INTEGER|errorType INTEGER|"
     "roomType INTEGER|needFeedback INTEGER|snr1 REAL|snr2 REAL|snr3 REAL|snr4 REAL|"
     "snrReduce REAL|ep TEXT|topicOsrText TEXT",
     "id"},
    {"dye_word_pin",
     "paperId TEXT|chapterIndex INTEGER|sub INTEGER|word TEXT|pinyin TEXT|type TEXT|dye TEXT|"
     "start INTEGER|ending INTEGER|pinDye TEXT|correct INTEGER|score REAL|consonantScore TEXT|"
     "rhymeScore TEXT|toneScore TEXT|tone TEXT|collect INTEGER|isEr INTEGER|"
     "sentenceIndex INTEGER|paragraphIndex INTEGER|newPinyin TEXT|isAccent INTEGER|"
     "isSub INTEGER|isWrong INTEGER|isEndMark INTEGER|isModulation INTEGER",
     ""},
    {"test_word",
     "word TEXT|pinyin TEXT|type TEXT|score REAL|wrongExtent INTEGER|collect INTEGER|"
     "consecutiveWrongCount INTEGER|pinyinNoTone TEXT|shengMu TEXT|yunMu TEXT|tone TEXT",
     "word|pinyin"},
    {"train_ai_paper",
     "duxueStudentTaskDetailId INTEGER|id TEXT|trainType INTEGER|wordType INTEGER|"
     "version INTEGER|userId TEXT|timeStamp INTEGER|subCount INTEGER|auFormat TEXT|"
     "scoreType TEXT|wordCount INTEGER|duration INTEGER|score REAL|zcsScore REAL|"
     "nasalScore REAL|toneScore REAL|nlhfScore REAL|jqxScore REAL|otherScore REAL|"
     "zcsCount INTEGER|nasalCount INTEGER|toneCount INTEGER|nlhfCount INTEGER|jqxCount INTEGER|"
     "otherCount INTEGER|wordsUrl TEXT|urlPath TEXT|wrongCount INTEGER|correctCount INTEGER|"
     "overCount INTEGER|speed INTEGER|realReadCount INTEGER|localState INTEGER|"
     "scoreSubType TEXT|scoreMultiSubType TEXT|ev TEXT",
     "id"},
    {"train_data",
     "userId TEXT|totalDuration INTEGER|currentMonthDuration INTEGER|totalWordCount INTEGER|"
     "totalExamCount INTEGER|badgeType INTEGER|levelProcess REAL|totalWrongCount INTEGER|"
     "totalCorrectCount INTEGER|wordsScoreUrl TEXT|trainCount1 INTEGER|trainCount2 INTEGER|"
     "avgScore1 REAL|avgScore2 REAL|wordCount1 INTEGER|wordCount2 INTEGER|avgScore REAL|"
     "avgZcsScore REAL|avgNasalScore REAL|avgToneScore REAL|avgNlhfScore REAL|"
     "avgJqxScore REAL|avgOtherScore REAL|aiPaperCount INTEGER|weekAvgScore REAL|"
     "feedbackTimes INTEGER|dataLoaded INTEGER",
     "userId"},
    {"wrong_word_retest",
     "id INTEGER|aiPaperId TEXT|urlPath TEXT|auFormat TEXT|auFormat1 TEXT|type INTEGER|"
     "range INTEGER|allCount INTEGER|correctCount INTEGER|remainingCount INTEGER|"
     "currentCorrectCount INTEGER|allWordListStr TEXT|correctWordListStr TEXT|"
     "remainingWordListStr TEXT|remainingWordLastListStr TEXT|testCount INTEGER|"
     "courseId TEXT|resetTimes INTEGER|hasShowedClearTip INTEGER|hasShowedNoMoreTest INTEGER|"
     "createTime INTEGER|updateTime INTEGER",
     "id"},
    {"test_users", "user_id INTEGER|userName TEXT|age INTEGER", ""},
};

// A record type the registry does not hold.
struct SchemaUnstoredRecord {
    // Gives the type a name to be looked up by, so that classFor compiles for it and fails only at
    // run time.
    static constexpr std::string_view typeName = "SchemaUnstoredRecord";
};

// Empty parts are skipped, so an empty text gives an empty list.
QStringList schemaSplit(const char* text) {
    return QString::fromUtf8(text).split(u'|', Qt::SkipEmptyParts);
}

// Rebuilds the exact text, white space included: the first column is indented by two spaces and
// later ones by four. For test_word the last column is followed by ", PRIMARY KEY (word, pinyin)"
// on the same line, then the closing bracket on its own line.
std::string schemaExpectedCreate(const SchemaTable& expected) {
    QString keys = schemaSplit(expected.primaryKey).join(QStringLiteral(", "));
    QString sql = QStringLiteral("CREATE TABLE %1 (\n  ").arg(QString::fromUtf8(expected.table)) +
                  schemaSplit(expected.columns).join(QStringLiteral(",\n    "));
    if (!keys.isEmpty()) {
        sql += QStringLiteral(", PRIMARY KEY (") + keys + u')';
    }
    return (sql + QStringLiteral("\n)\n")).toStdString();
}

class DbSchemaTest : public ::testing::Test {
protected:
    void SetUp() override { initializeEntityRegistry(); }
    // Bound when the fixture is constructed, before SetUp runs. This works because
    // initializeEntityRegistry() fills the same shared object and does not replace it.
    const ModelReflector& registry = ModelReflector::instance();
};

TEST_F(DbSchemaTest, CreateStatementsMatchTheSchema) {
    for (const SchemaTable& expected : kSchemaTables) {
        SCOPED_TRACE(expected.table);
        // The lookup goes by table name, so each table in the list must also be registered under
        // exactly that name.
        const EntityClass& entry = registry.classForTable(expected.table);
        EXPECT_EQ(DBHelper::generateCreateTableSQL(entry), schemaExpectedCreate(expected));
    }
}

TEST_F(DbSchemaTest, RegistryListsEveryDeclaredFieldWithItsAnnotations) {
    const EntityClass& paper = registry.classFor<AiPaper>();
    EXPECT_EQ(paper.name, "AiPaper");
    EXPECT_EQ(paper.library, "entity/ai_paper");
    ASSERT_TRUE(paper.table);
    EXPECT_EQ(paper.table->name, "ai_paper");
    // The stored fields and, at their places, those that are not stored.
    const std::vector<std::pair<std::string_view, bool>> places = {
        {"wordResult", true},  {"terms", false},        {"termResult", true},
        {"topicTitle2", true}, {"topicSpeakSec", true}, {"needFeedback", true},
        {"scoreTime1", false}, {"testSource", false},   {"snr1", true},
    };
    std::vector<std::pair<std::string_view, bool>> found;
    // Collects matches in the registry's order, not in the order of places. The comparison below
    // therefore checks that each field exists, whether it has a column, and where it stands
    // relative to the others: terms, for example, must come between wordResult and termResult.
    for (const EntityField& field : paper.fields) {
        for (const auto& place : places) {
            if (field.name == place.first) {
                found.emplace_back(field.name, field.dbColumn.has_value());
            }
        }
    }
    EXPECT_EQ(found, places);

    const EntityClass& mark = registry.classFor<DyeWordPin>();
    // Counts all declared fields, stored or not; the table itself has only 26 columns. The
    // assertion also guards the access to fields[2] below.
    ASSERT_EQ(mark.fields.size(), 34u);
    EXPECT_EQ(mark.fields.front().name, "id");
    EXPECT_FALSE(mark.fields.front().dbColumn);
    EXPECT_EQ(mark.fields.back().name, "showPinyinS");
    const EntityField& index = mark.fields[2];
    EXPECT_EQ(index.name, "index");
    // Both annotations must be there before they are dereferenced: dbField carries the differing
    // column name and dbColumn the SQL type.
    ASSERT_TRUE(index.dbField && index.dbColumn);
    EXPECT_EQ(index.dbField->name, "chapterIndex");
    EXPECT_EQ(index.dbColumn->type, "INTEGER");

    const EntityClass& user = registry.classFor<TestUserEntity>();
    ASSERT_TRUE(user.fields.front().dbField);
    // columnName() gives the name from dbField here, not the name of the member.
    EXPECT_EQ(user.fields.front().columnName(), "user_id");
}

TEST_F(DbSchemaTest, ReadsMembersByNameAndTellsItsErrorsApart) {
    DyeWordPin mark;
    mark.index = 7;
    mark.isEr = true;
    EXPECT_EQ(registry.readMember(mark, "index"), Json(7));
    EXPECT_EQ(registry.readMember(mark, "isEr"), Json(true));
    // paperId was not set, and an unset member reads as null instead of raising an error.
    EXPECT_TRUE(registry.readMember(mark, "paperId").is_null());

    // Runs a lookup and returns the kind of registry error it raised, or an empty optional if it
    // raised none. An exception of another type is not caught and fails the test.
    const auto kindOf = [](const auto& lookup) {
        try {
            lookup();
        } catch (const EntityRegistryError& error) {
            return std::optional(error.kind());
        }
        return std::optional<EntityRegistryError::Kind>();
    };
    using Kind = EntityRegistryError::Kind;
    EXPECT_EQ(kindOf([&] { registry.readMember(mark, "chapterIndex"); }), Kind::NoSuchMember)
        << "members are named by field, not by column";
    EXPECT_EQ(kindOf([&] { registry.classFor<SchemaUnstoredRecord>(); }), Kind::NotRegistered);

    // A separate registry, needed because SetUp has already initialized the shared one. Before
    // initialize() even a known entity reports NotInitialized, which differs from NotRegistered
    // for a type the filled registry lacks.
    ModelReflector fresh;
    EXPECT_EQ(kindOf([&] { fresh.classFor<AiPaper>(); }), Kind::NotInitialized);
    fresh.initialize();
    // The second call must change nothing; if it registered the fields again, the count below
    // would differ from that of the shared registry.
    fresh.initialize();
    EXPECT_EQ(fresh.classFor<AiPaper>().fields.size(), registry.classFor<AiPaper>().fields.size());
    EXPECT_EQ(kindOf([&] { fresh.classFor<AiPaper>(); }), std::nullopt);
}

TEST_F(DbSchemaTest, RowReaderRestoresWhatTheRowHolds) {
    AiPaper paper;
    paper.id = QStringLiteral("u1_1700000000000");
    paper.locked = true;
    paper.pointCount = 12;
    paper.score = 88.5;
    paper.contentName = QStringLiteral("短文");
    paper.scoreTime1 = 5;  // not a column: not stored, not restored
    const Json row = paper.toRow();
    // A row holds a bool as an integer, so true is stored as 1 and has to become a bool again in
    // fromRow().
    EXPECT_EQ(row["locked"], 1);
    EXPECT_FALSE(row.contains("scoreTime1"));
    EXPECT_FALSE(paper.toJson().contains("locked")) << "the table-only columns stay out of JSON";

    const AiPaper back = AiPaper::fromRow(row);
    // Comparing rows covers all stored columns at once, also those this test did not set;
    // scoreTime1 is not part of a row and is checked separately.
    EXPECT_EQ(back.toRow(), row);
    EXPECT_EQ(back.locked, true);
    EXPECT_FALSE(back.scoreTime1);
    // Columns missing from a row are accepted, so these short rows can be read. A 0 becomes false,
    // and a null score becomes 0.0.
    EXPECT_EQ(AiPaper::fromRow(Json::parse(R"({"locked":0,"score":null})")).locked, false);
    EXPECT_EQ(AiPaper::fromRow(Json::parse(R"({"score":null})")).score, 0.0);
    // A row must be a JSON object; an array is refused, even an empty one.
    EXPECT_THROW(AiPaper::fromRow(Json::array()), JsonConvertError);

    DyeWordPin mark;
    mark.index = 4;
    mark.isWrong = true;
    // Covers the renamed column in both directions: index is written as chapterIndex and read back
    // from it.
    const DyeWordPin markBack = DyeWordPin::fromRow(mark.toRow());
    EXPECT_EQ(markBack.index, 4);
    EXPECT_EQ(markBack.isWrong, true);
}

TEST_F(DbSchemaTest, OnlyPlainIdentifiersReachTheStatements) {
    // Accepted names start with a letter or an underscore and may contain digits after that, so
    // _x1 passes and 1st does not. The empty name, spaces, quotes, punctuation and the non-ASCII 列
    // are refused.
    const struct {
        std::string_view name;
        bool ok;
    } cases[] = {{"ai_paper", true}, {"_x1", true},  {"user_id", true}, {"", false},
                 {"1st", false},     {"a b", false}, {"x;DROP", false}, {"name'", false},
                 {"ta\"ble", false}, {"列", false},  {"a-b", false},    {"t)", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isSqlIdentifier(c.name), c.ok) << c.name;
    }

    const EntityClass& paper = registry.classFor<AiPaper>();
    // The entry is copied before it is damaged, because the registry is shared and the other tests
    // still need the real one.
    EntityClass badTable = paper;
    badTable.table = DBTable{"ai_paper; DROP TABLE dye_word_pin"};
    EXPECT_THROW(DBHelper::generateCreateTableSQL(badTable), SqliteError);
    EntityClass badType = paper;
    // Column types are joined into the statement just as names are, so they are checked as well.
    // The arrow relies on the first field having a column.
    badType.fields.front().dbColumn->type = "TEXT); DROP TABLE x; --";
    EXPECT_THROW(DBHelper::generateCreateTableSQL(badType), SqliteError);
    EntityClass noTable = paper;
    // Without a table annotation there is no name to return, and getTableName() throws instead of
    // giving an empty one.
    noTable.table.reset();
    EXPECT_THROW(DBHelper::getTableName(noTable), std::runtime_error);
}

}  // namespace
