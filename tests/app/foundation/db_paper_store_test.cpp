/*
 * Checks AiPaperDao against a temporary database: week buckets, selection by type, content and
 * course, newest-first limits, deletion, and behaviour without a table or a registered entity.
 * Papers are built by paperStorePaper(), turned into rows by toRow() and inserted by store(), so
 * reads do not depend on any DAO write. The signed-in user comes from a session placed in the
 * shared TestAppContext, which SetUp renews before each test. In these tests type 0 is a mock
 * exam, 1 a practice paper and 2 a compare paper.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "entity/ai_paper.h"
#include "http/network_session.h"
#include "support/paper_ids.h"
#include "support/test_app_context.h"
#include "support/utils_fixed_clock.h"
#include "utils/windows_logger.h"

namespace {

using PaperStoreJson = nlohmann::ordered_json;

// The defaults leave contentId empty and testIndex 0, so a test names only the values its query
// selects on.
AiPaper paperStorePaper(const char* id, int64_t type, int64_t timeStamp,
                        const QString& contentId = QString(), int64_t testIndex = 0) {
    AiPaper paper;
    paper.id = QString::fromUtf8(id);
    paper.type = type;
    paper.timeStamp = timeStamp;
    paper.contentId = contentId;
    paper.testIndex = testIndex;
    return paper;
}

// Reads date and time in the local time zone, so the bucket edges in the week test are local
// midnights and hold on a machine in any zone.
int64_t paperStoreLocalMs(QDate date, QTime time) {
    return QDateTime(date, time).toMSecsSinceEpoch();
}

class PaperStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        initializeEntityRegistry();
        signIn(QStringLiteral("u1"));
    }

    // Replaces the whole session instead of changing the current one. An empty userId stands for
    // nobody being logged in.
    static void signIn(const QString& userId) {
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(userId);
        TestAppContext::current().useNetworkSession(session);
    }

    // Takes the column list from toRow(), so a test can set any stored member of a paper without a
    // change here.
    void store(const std::vector<AiPaper>& papers) {
        auto db = database.database();
        for (const AiPaper& paper : papers) {
            const PaperStoreJson row = paper.toRow();
            std::string names;
            std::string marks;
            std::vector<PaperStoreJson> values;
            // Names, placeholders and values grow in the same pass, so the n-th question mark
            // belongs to the n-th column. Two columns, for example, give "a, b" and "?, ?".
            for (const auto& [name, value] : row.items()) {
                names += (names.empty() ? "" : ", ") + name;
                marks += marks.empty() ? "?" : ", ?";
                values.push_back(value);
            }
            // Only column names are joined into the text; the values are bound, which lets a test
            // store text that contains quotes.
            db->execute("INSERT INTO ai_paper (" + names + ") VALUES (" + marks + ")", values);
        }
    }

    // Members are destroyed in reverse order: the DAO goes first, then the database it refers to,
    // then the directory with the files.
    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
    AiPaperDao papers{database};
};

TEST_F(PaperStoreTest, WeekBucketsStartOnMondayMidnight) {
    // This date must be a Monday, since the expected buckets count from it: index 0 is the 14th
    // and index 6 is Sunday the 20th.
    const QDate monday(2026, 12, 14);
    const QDate sunday = monday.addDays(6);
    // The edges are tested from both sides: mon at 00:00 is the first moment inside and nextMon at
    // 00:00 the first one after, while lastSun falls one minute before. The practice paper lies
    // within the week and is left out by its type alone.
    store({paperStorePaper("mon", 0, paperStoreLocalMs(monday, QTime(0, 0))),
           paperStorePaper("wed", 0, paperStoreLocalMs(monday.addDays(2), QTime(12, 30))),
           paperStorePaper("sun", 0, paperStoreLocalMs(sunday, QTime(23, 59))),
           paperStorePaper("nextMon", 0, paperStoreLocalMs(sunday.addDays(1), QTime(0, 0))),
           paperStorePaper("lastSun", 0, paperStoreLocalMs(monday.addDays(-1), QTime(23, 59))),
           paperStorePaper("practice", 1, paperStoreLocalMs(monday, QTime(9, 0)))});

    // Monday morning, a Wednesday and Sunday night all see the same week.
    const std::vector<QDateTime> todays = {QDateTime(monday, QTime(0, 0)),
                                           QDateTime(monday.addDays(2), QTime(8, 0)),
                                           QDateTime(sunday, QTime(23, 59, 59))};
    for (const QDateTime& today : todays) {
        SCOPED_TRACE(today.toString().toStdString());
        // The clock is fixed to the chosen day, so the result does not depend on when the test
        // runs.
        const auto week = papers.getMachineAiPaperByWeek(FixedClock(FixedClock::at(today)));
        ASSERT_EQ(week.size(), 7u);
        // Days without a paper still have their own empty list, which keeps the index equal to the
        // day of the week.
        const std::vector<QStringList> expected = {{"mon"}, {}, {"wed"}, {}, {}, {}, {"sun"}};
        for (size_t day = 0; day < 7; ++day) {
            EXPECT_EQ(paperIds(week[day]), expected[day]) << "day " << day;
        }
    }
}

TEST_F(PaperStoreTest, WeekNeedsALoggedInUser) {
    // Stamped with the present time because the query below uses its default clock; the paper
    // belongs to the current week, so only the missing user can make the result empty.
    store({paperStorePaper("mon", 0, QDateTime::currentMSecsSinceEpoch())});
    signIn(QString());
    EXPECT_TRUE(papers.getMachineAiPaperByWeek().empty()) << "no seven empty lists";
}

TEST_F(PaperStoreTest, QueriesSelectByTypeContentAndCourse) {
    const QString content = QStringLiteral("c1");
    store({paperStorePaper("m1", 0, 100), paperStorePaper("p1", 1, 300, content),
           paperStorePaper("p2", 1, 500, content), paperStorePaper("m2", 0, 400, content),
           paperStorePaper("other", 1, 900, QStringLiteral("c2")),
           paperStorePaper("cmp7a", 2, 200, QString(), 7), paperStorePaper("cmp7b", 2, 600, {}, 7),
           paperStorePaper("cmp8", 2, 700, QString(), 8)});

    EXPECT_EQ(paperIds(papers.getMachineAiPaper()), QStringList({"m1", "m2"}));
    // By time this is p2 (500), m2 (400), p1 (300); the paper of c2 is newer than all three but
    // has other content.
    EXPECT_EQ(paperIds(papers.getNormalExamAiPaperByContentId(content)),
              QStringList({"p2", "m2", "p1"}))
        << "every type of the content, newest first";
    EXPECT_EQ(paperIds(papers.getNormalExamAiPaperByContentId(content, true)), QStringList({"p2"}))
        << "only the newest practice paper";
    EXPECT_EQ(paperIds(papers.getCompareAiPaper(7)), QStringList({"cmp7a", "cmp7b"}));
    // Joins the newest compare paper of the course, cmp7b (600), with the newest mock exam, m2
    // (400). The mock exam is found although its testIndex is 0 and not 7.
    EXPECT_EQ(paperIds(papers.getNewestMachineCompareDyeWordPins(7)), QStringList({"cmp7b", "m2"}));
    EXPECT_EQ(paperIds(papers.getNewestMachineCompareDyeWordPins(9)), QStringList({"m2", "m1"}))
        << "without compare papers, the two newest mock exams";
}

TEST_F(PaperStoreTest, NewestCompareStopsAtFive) {
    std::vector<AiPaper> stored;
    // Times run from 1000 to 1006, so the five newest are papers 6 down to 2, and 1 and 0 fall off
    // the end.
    for (int i = 0; i < 7; ++i) {
        stored.push_back(paperStorePaper(std::to_string(i).c_str(), 2, 1000 + i, {}, 3));
    }
    // Has the same course and the latest time of all, so it would come first if the query did not
    // check the type.
    stored.push_back(paperStorePaper("mock", 0, 5000, {}, 3));
    store(stored);
    EXPECT_EQ(paperIds(papers.get5NewestCompareAiPaper(3)), QStringList({"6", "5", "4", "3", "2"}));
}

TEST_F(PaperStoreTest, ValuesAreBoundNotSpliced) {
    store({paperStorePaper("a", 1, 1, QStringLiteral("x' OR '1'='1"))});
    // Joined into the statement, this text would close the quote and make the condition true for
    // each row. As a bound value it is only a contentId that no paper has.
    EXPECT_TRUE(papers.getNormalExamAiPaperByContentId(QStringLiteral("' OR '1'='1")).empty());
    EXPECT_EQ(papers.getNormalExamAiPaperByContentId(QStringLiteral("x' OR '1'='1")).size(), 1u);
}

TEST_F(PaperStoreTest, ByIdAndDeletion) {
    // The two ids differ only in their last character, so a deletion that matched by prefix would
    // also take the second paper.
    AiPaper stored = paperStorePaper("u1_1", 0, 42);
    stored.score = 87.5;
    store({stored, paperStorePaper("u1_2", 0, 43)});

    const auto found = papers.getAiPaperById(QStringLiteral("u1_1"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].score, 87.5);
    EXPECT_EQ(found[0].timeStamp, 42);

    papers.deleteAiPaperByPaperId(QStringLiteral("u1_1"));
    EXPECT_TRUE(papers.getAiPaperById(QStringLiteral("u1_1")).empty());
    EXPECT_EQ(papers.getAiPaperById(QStringLiteral("u1_2")).size(), 1u) << "only that paper";
    // Deleting an id that is not stored is no error.
    EXPECT_NO_THROW(papers.deleteAiPaperByPaperId(QStringLiteral("missing")));
}

TEST_F(PaperStoreTest, MissingTableFailsEveryQueryButById) {
    database.database()->execute("DROP TABLE ai_paper");
    // The lookup by id is the exception here: it answers a failed statement with an empty list, so
    // its caller cannot tell a missing table from a missing paper.
    EXPECT_TRUE(papers.getAiPaperById(QStringLiteral("u1_1")).empty());
    EXPECT_THROW(papers.getMachineAiPaper(), SqliteError);
    EXPECT_THROW(papers.getCompareAiPaper(1), SqliteError);
    EXPECT_THROW(papers.get5NewestCompareAiPaper(1), SqliteError);
    EXPECT_THROW(papers.deleteAiPaperByPaperId(QStringLiteral("u1_1")), SqliteError);
}

TEST_F(PaperStoreTest, TableNameComesFromTheAnnotation) {
    EXPECT_EQ(papers.getTableName(), QStringLiteral("ai_paper"));
    // This registry is never initialized, so the DAO finds no table name in it. The name is then
    // empty rather than an error, and the failure appears only when a query runs, as SqliteError.
    ModelReflector unregistered;
    EXPECT_EQ(AiPaperDao(database, unregistered).getTableName(), QString());
    EXPECT_THROW(AiPaperDao(database, unregistered).getMachineAiPaper(), SqliteError);
}

}  // namespace
