/*
 * Checks which of two pages WwrUtils::jumpToWrongWord() opens for a set, its result or its word
 * collection, over a table of settings and counts. A recorder takes the place of both page
 * builders and keeps the arguments, so the choice shows in which optional is filled.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QWidget>

#include "entity/train_params_entity.h"
#include "framework/vodu_vodez.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"

namespace {

// Records which page the jump asked for and with what; builds a plain page.
class JumpRecorder {
public:
    JumpRecorder() {
        // Both lambdas write through `this`, so the recorder must stay where it was built, and its
        // destructor has to clear the builders.
        WrongWordResultPageBuilder::set([this](const WrongWordResultPageArgs& args) {
            result = args;
            return new QWidget;
        });
        WrongWordCollectPageBuilder::set([this](const WrongWordCollectPageArgs& args) {
            collect = args;
            return new QWidget;
        });
    }
    ~JumpRecorder() {
        WrongWordResultPageBuilder::set({});
        WrongWordCollectPageBuilder::set({});
        ones().clearPageNames();
    }

    std::optional<WrongWordResultPageArgs> result;
    std::optional<WrongWordCollectPageArgs> collect;
};

TEST(WrongWordCollectJumpTest, ASetRetestedEnoughWithFewWordsLeftOpensItsResultElseItsWords) {
    // By the table, the default limits ask for at least three retests and for one to three words
    // left. Zero left, an absent count or absent settings lead to the collection. Five words left
    // after one retest would fail the defaults, so the last row passes only if these limits are
    // used.
    WrongWordRetestModel strict;
    strict.noTestTimes = 1;
    strict.noTestRemainingCount = 5;
    const struct {
        const char* name;
        std::optional<WrongWordRetestModel> switches;
        std::optional<int64_t> remainingCount;
        std::optional<int64_t> testCount;
        bool opensResult;
    } cases[] = {
        {"two left after three retests", WrongWordRetestModel{}, 2, 3, true},
        {"four left after three retests", WrongWordRetestModel{}, 4, 3, false},
        {"as many left as allowed", WrongWordRetestModel{}, 3, 3, true},
        {"one left after many retests", WrongWordRetestModel{}, 1, 7, true},
        {"none left", WrongWordRetestModel{}, 0, 3, false},
        {"two left after two retests", WrongWordRetestModel{}, 2, 2, false},
        {"no settings", std::nullopt, 2, 3, false},
        {"no remaining count", WrongWordRetestModel{}, std::nullopt, 3, false},
        {"no test count", WrongWordRetestModel{}, 2, std::nullopt, false},
        {"the settings' own limits", strict, 5, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row, so both optionals start empty and an earlier row cannot
        // satisfy the assertions.
        JumpRecorder recorder;
        WrongWord set;
        set.id = 9;
        set.remainingCount = c.remainingCount;
        set.testCount = c.testCount;
        WwrUtils::jumpToWrongWord(c.switches, set, QStringLiteral("1.机考"));
        ASSERT_EQ(recorder.result.has_value(), c.opensResult);
        ASSERT_EQ(recorder.collect.has_value(), !c.opensResult);
        // The two branches have different types, so both are cast to the base they share. The
        // assertions above make sure that the one dereferenced is filled.
        const WrongWordPageArgs& opened =
            c.opensResult ? static_cast<const WrongWordPageArgs&>(*recorder.result)
                          : static_cast<const WrongWordPageArgs&>(*recorder.collect);
        EXPECT_EQ(opened.wrongWord.id, 9);
        EXPECT_EQ(opened.from, QStringLiteral("1.机考"));
        if (c.opensResult) {
            // Opened straight from a result page: no words were corrected just now.
            EXPECT_FALSE(recorder.result->currentCorrectWords.has_value());
        }
    }
}

}  // namespace
