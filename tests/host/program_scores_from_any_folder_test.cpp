/*
 * Drives the program through login and one word card read aloud, then checks the engine result and
 * logs that this run left behind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QTest>

#include "learner_program_fixture.h"

namespace {

using namespace learner_program;

class ProgramFromAnyFolderTest : public LearnerProgramFixture {};

TEST_F(ProgramFromAnyFolderTest, ALearnerLogsInAndAWordCardIsScoredByThePackagedEngine) {
    ASSERT_TRUE(start()) << "no window within " << kLoginWindowTimeout.count() << " s";
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(readTheFirstFrequentWordAloud());

    EXPECT_TRUE(output.contains("Library quillon libsoe successfully.")) << seen();
    const QJsonObject result = lastEngineResult();
    // A missing "overall" reads as an undefined value, which is no double, so an empty result
    // fails here instead of passing as a score of 0.
    EXPECT_TRUE(result.value("overall").isDouble()) << seen();
    EXPECT_EQ(result.value("refText").toString(), QStringLiteral("日")) << "the word on the card";
    const QByteArray log = hostLog();
    // The literals join at compile time, so SONARA_RUN_DIR must be a string literal.
    EXPECT_TRUE(log.contains("Soe model folder: " SONARA_RUN_DIR)) << seen();
    EXPECT_FALSE(log.contains("Failed to load")) << seen();
    EXPECT_FALSE(QDir(runFolder()).exists(QStringLiteral("databases")))
        << "the database lives in the app's data folder";
}

}  // namespace
