/*
 * Checks that the listed dialog action types give the same text on two paths, the toString
 * function and the QDebug stream operator. The expected texts are written out in full, so a change
 * in either path shows up here.
 */
#include <gtest/gtest.h>

#include <QDebug>
#include <QString>

#include "lib_base/dialog_builder/base_dialog_builder.h"

namespace {

TEST(DialogActionTypeTest, PrintsAsTheTypeNameADotAndTheValueName) {
    const struct {
        DialogActionType type;
        const char* printed;
    } cases[] = {
        {DialogActionType::none, "DialogActionType.none"},
        {DialogActionType::horizontalAction, "DialogActionType.horizontalAction"},
        {DialogActionType::verticalAction, "DialogActionType.verticalAction"},
        {DialogActionType::bottomDualAction, "DialogActionType.bottomDualAction"},
        {DialogActionType::bottomSingleAction, "DialogActionType.bottomSingleAction"},
        {DialogActionType::bottomSingleRoundAction, "DialogActionType.bottomSingleRoundAction"},
        {DialogActionType::examTipDualAction, "DialogActionType.examTipDualAction"},
        {DialogActionType::realModeExamTipDualAction, "DialogActionType.realModeExamTipDualAction"},
        {DialogActionType::realModeExamTipSingleAction,
         "DialogActionType.realModeExamTipSingleAction"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toString(c.type), QString::fromLatin1(c.printed));
        QString logged;
        // Without nospace() QDebug adds a blank after "type " and the comparison fails. The
        // temporary QDebug ends with the statement, so its text is in logged before the next line
        // reads it.
        QDebug(&logged).nospace() << "type " << c.type;
        EXPECT_EQ(logged, QStringLiteral("type ") + QString::fromLatin1(c.printed));
    }
}

}  // namespace
