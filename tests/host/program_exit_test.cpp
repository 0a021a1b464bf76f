#include <gtest/gtest.h>

#include <optional>

#include <QTest>

#include "learner_program_fixture.h"

namespace {

using namespace learner_program;

// The middle of the 1280x800 screen the main window fills, and the exit question's "退出" there.
constexpr int kScreenMiddle[] = {640, 400};
constexpr int kExitConfirm[] = {771, 449};

class ProgramExitTest : public LearnerProgramFixture {};

// A close from the window manager after a word was read aloud and scored asks; the confirmed
// exit ends the program with no coroutine waiting and no child process left running.
TEST_F(ProgramExitTest, AWindowManagerCloseAsksAndTheExitLeavesNothingRunning) {
    ASSERT_TRUE(start(QProcess::MergedChannels))
        << "no window within " << kLoginWindowTimeout.count() << " s";
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(readTheFirstFrequentWordAloud());
    const std::optional<uint32_t> window = display.topWindowAt(kScreenMiddle[0], kScreenMiddle[1]);
    ASSERT_TRUE(window);

    display.requestClose(*window);
    ASSERT_TRUE(tapUntil(kExitConfirm, [this] { return !running(); }))
        << "the program did not end; " << seen();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << seen();
    EXPECT_EQ(program.exitCode(), 0) << seen();
    EXPECT_FALSE(output.contains("still wait for something at teardown")) << seen();
    EXPECT_FALSE(output.contains("QProcess: Destroyed while process")) << seen();
}

}  // namespace
