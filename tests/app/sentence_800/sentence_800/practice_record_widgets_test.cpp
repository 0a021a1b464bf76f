/*
 * Checks the record cards, the paired list and the totals row as widgets, along with the time text
 * of a record. Small builders make records with known figures, and the tests compare those with
 * the texts, pictures and opacity the widgets report. Tests that need taps push a card onto a
 * navigator window, wait until the app is still, then tap through a ControlsTapper. Deletion is
 * observed through a recording action handed to the card, so a test can tell whether a
 * confirmation reached it. The layout tests show a widget in a frame 900 wide and save a grab of
 * it.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QDateTime>
#include <QTest>

#include "lib_base/route/get_route.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/practice_record/widgets/practice_record_card.h"
#include "page/sentence_800/practice_record/widgets/practice_record_list.h"
#include "page/sentence_800/practice_record/widgets/record_stats_row.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "sentence_800/sentence_800/sentence_widget_frame.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/root_navigator_window.h"

namespace {

using sentence800::PracticeRecord;

const QString kGrades = QStringLiteral("assets/image/machine_exam/result/");

// Reads the parts as local time, because QDateTime without a zone argument uses the system's. The
// expected texts are local too, so 2024-03-05 08:07:06 comes back as the same text whatever zone
// the machine runs in.
qint64 localMillis(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

// Fills in the four fields the cards are tested on; the rest of the record keeps its defaults. The
// start time is text holding milliseconds since the epoch, not a formatted date.
PracticeRecord practiceRound(const QString& practiceId, double score, int64_t incorrect,
                             const QString& startTime) {
    PracticeRecord record;
    record.practiceId = practiceId;
    record.score = score;
    record.totalIncorrect = incorrect;
    record.startTime = startTime;
    return record;
}

// Fixes three wrong characters and one start time, for tests in which only the id and the score
// matter.
PracticeRecord roundAt(const QString& practiceId, double score) {
    return practiceRound(practiceId, score, 3, QString::number(localMillis(2024, 3, 5, 8, 7, 6)));
}

// A delete action that counts what it was asked to delete.
struct DeleteCalls {
    QStringList ids;

    // The returned action keeps a pointer to this object, so the object must stay in place and
    // outlive any card that may still call the action.
    PracticeRecordCard::DeleteAction action() {
        // The lambda is a plain function that forwards to a static coroutine. The pointer and the
        // record thus become coroutine parameters, kept in the coroutine's own frame; captures of
        // a coroutine lambda would live in the lambda object and be lost if that went away first.
        return [this](PracticeRecord record) { return record_(this, std::move(record)); };
    }

private:
    static QCoro::Task<void> record_(DeleteCalls* calls, PracticeRecord record) {
        calls->ids << record.practiceId;
        co_return;
    }
};

}  // namespace

// The start time must be a positive number of milliseconds to be shown. Empty text, "0" and text
// that does not parse as a number, even a well-formed date, all give an empty string instead of a
// date in 1970.
TEST(PracticeRecordTimeTest, WritesTheLocalStartTimeOrNothing) {
    const struct {
        const char* name;
        QString startTime;
        QString shown;
    } cases[] = {
        {"empty", QString(), QString()},
        {"zero", QStringLiteral("0"), QString()},
        {"not a number", QStringLiteral("abc"), QString()},
        {"a date text", QStringLiteral("2024-03-05 08:07:06"), QString()},
        {"zero-padded parts", QString::number(localMillis(2024, 3, 5, 8, 7, 6)),
         QStringLiteral("2024-03-05 08:07:06")},
        {"two-digit parts", QString::number(localMillis(2025, 12, 31, 23, 59, 58)),
         QStringLiteral("2025-12-31 23:59:58")},
    };
    for (const auto& c : cases) {
        PracticeRecord record;
        record.startTime = c.startTime;
        EXPECT_EQ(record.formattedTime(), c.shown) << c.name;
    }
}

// The text is rounded to one decimal while the picture is chosen from the raw score, so the two
// can seem to disagree. 96.99 reads 97.0分 but keeps the 1yi picture, and 97 itself gets 1jia;
// likewise 86.96 reads 87.0分 with 2yi, where 87 gets 2jia. Choosing the picture from the rounded
// text would break these rows.
TEST(PracticeRecordCardTest, ShowsTheGradeOfTheUnroundedScore) {
    const struct {
        double score;
        QString scoreText;
        QString picture;
    } cases[] = {
        {86.96, QStringLiteral("87.0分"), "examgrade_img_2yi.png"},
        {97, QStringLiteral("97.0分"), "examgrade_img_1jia.png"},
        {96.99, QStringLiteral("97.0分"), "examgrade_img_1yi.png"},
        {59.9, QStringLiteral("59.9分"), "examgrade_img_3yi.png"},
        {0, QStringLiteral("0.0分"), "examgrade_img_3yi.png"},
        {60, QStringLiteral("60.0分"), "examgrade_img_3yi.png"},
        {70, QStringLiteral("70.0分"), "examgrade_img_3jia.png"},
        {87, QStringLiteral("87.0分"), "examgrade_img_2jia.png"},
        {92.25, QStringLiteral("92.3分"), "examgrade_img_1yi.png"},
    };
    for (const auto& c : cases) {
        // Names the score in a failure message, since the checks below are the same for the whole
        // table.
        SCOPED_TRACE(c.score);
        EXPECT_EQ(PracticeRecordCard::scoreImage(c.score), kGrades + c.picture);
        PracticeRecordCard card(sentence800Services(), roundAt("p", c.score), {}, false);
        EXPECT_EQ(card.scoreText(), c.scoreText);
        EXPECT_EQ(card.gradePicture()->source(), kGrades + c.picture);
    }
}

// The busy look can be set in two ways, by setDeleting on a living card and by the last
// constructor argument, and both must lead to the same opacity of 0.45.
TEST(PracticeRecordCardTest, ShowsTheWrongCharactersAndTheTimeAndFadesTheDeleteIconWhileBusy) {
    PracticeRecordCard card(
        sentence800Services(),
        practiceRound("p", 81.5, 6, QString::number(localMillis(2024, 3, 5, 8, 7, 6))), {}, false);
    EXPECT_EQ(card.incorrectText(), "错字6个");
    EXPECT_EQ(card.timeText(), "2024-03-05 08:07:06");
    EXPECT_EQ(card.deleteIcon()->source(), "assets/image/sentence/pctest_ic_delete.png");
    EXPECT_DOUBLE_EQ(card.deleteIcon()->options().opacity, 1);
    card.setDeleting(true);
    EXPECT_TRUE(card.isDeleting());
    EXPECT_DOUBLE_EQ(card.deleteIcon()->options().opacity, 0.45);
    card.setDeleting(false);
    EXPECT_DOUBLE_EQ(card.deleteIcon()->options().opacity, 1);

    // Zero wrong characters are still written out as a count, whereas a start time of "0" leaves
    // the time text empty.
    PracticeRecordCard busy(sentence800Services(), practiceRound("p", 81.5, 0, "0"), {}, true);
    EXPECT_EQ(busy.incorrectText(), "错字0个");
    EXPECT_EQ(busy.timeText(), "");
    EXPECT_DOUBLE_EQ(busy.deleteIcon()->options().opacity, 0.45);
}

// The arguments carry the record itself plus fixed texts: the record scores 84, yet the score text
// is 98.88. The sentence lists, practice type and round id stay empty, which leaves the result
// page to take its figures from the record.
TEST(PracticeRecordCardTest, OpensTheResultPageWithPlaceholdersForTheRecordsOwnFigures) {
    PracticeRecord record = roundAt("sentence_123_1", 84);
    record.jsonUrl = QStringLiteral("http://127.0.0.1/zeltest/test_org/sentence_123_1.json");
    const PracticeResultArgs args = PracticeRecordCard::resultArgs(record);
    ASSERT_TRUE(args.record);
    EXPECT_EQ(args.record->practiceId, "sentence_123_1");
    EXPECT_EQ(args.record->jsonUrl, record.jsonUrl);
    EXPECT_EQ(args.score, "98.88");
    EXPECT_EQ(args.lastScore, "0.0");
    EXPECT_EQ(args.masteryRate, "0%");
    EXPECT_EQ(args.masteredCount, "0");
    EXPECT_TRUE(args.sentences.empty());
    EXPECT_TRUE(args.retrySentences.empty());
    EXPECT_TRUE(args.retryResults.empty());
    EXPECT_FALSE(args.practiceType);
    EXPECT_FALSE(args.roundId);

    RootNavigatorWindow w;
    ControlsTapper tapper;
    auto* card = new PracticeRecordCard(sentence800Services(), record, {}, false);
    w.navigator->push(getRoute({}, card));
    // The card has to be at rest before the tap, as a page still sliding in would move the button
    // away from the point being tapped.
    EXPECT_TRUE(waitForStillApp());
    tapper.tap(card->detailsButton());
    EXPECT_TRUE(waitForStillApp());
    EXPECT_TRUE(qobject_cast<PracticeResultPage*>(w.navigator->currentRoute()->page()));
}

// Shares a window, a tapper and a delete recorder among the deletion tests. The recorder is a
// member so that it outlasts the test body, including the waiting done in TearDown.
class PracticeRecordCardDeleteTest : public ::testing::Test {
protected:
    // Puts the card on a page and taps its delete icon; the confirm dialog it opened.
    SentenceConfirmDialog* askToDelete(PracticeRecordCard* card) {
        w.navigator->push(getRoute({}, card));
        EXPECT_TRUE(waitForStillApp());
        tapper.tap(card->deleteButton());
        // Waits for the dialog to appear instead of looking once. Callers assert the result before
        // they use it, so a missing dialog ends the test there.
        return waitForShownChild<SentenceConfirmDialog>(w.window);
    }
    // Lets closing animations finish first, then delivers the pending deleteLater calls by hand.
    // Qt holds such deletions back until control returns to an event loop, so without this,
    // widgets could linger after the test.
    void TearDown() override {
        EXPECT_TRUE(waitForStillApp());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RootNavigatorWindow w;
    ControlsTapper tapper;
    DeleteCalls calls;
};

// Takes the three ways out of the dialog in turn, each with a fresh card. The delete action may
// run for the confirm button and for neither of the others.
TEST_F(PracticeRecordCardDeleteTest, AsksFirstAndDeletesOnlyOnConfirmation) {
    enum class Way { confirm, cancel, closeIcon };
    const struct {
        const char* name;
        Way way;
        bool deleted;
    } cases[] = {
        {"confirm", Way::confirm, true},
        {"cancel", Way::cancel, false},
        {"close icon", Way::closeIcon, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder belongs to the fixture and is shared by the cases, so an id left from the
        // confirm case would make the cancel case fail.
        calls.ids.clear();
        auto* card = new PracticeRecordCard(sentence800Services(), roundAt("sentence_123_7", 80),
                                            calls.action(), false);
        SentenceConfirmDialog* dialog = askToDelete(card);
        ASSERT_TRUE(dialog);
        // Collects the texts shown anywhere in the dialog, so the checks do not depend on the
        // order or nesting of its children.
        const QStringList texts = [&] {
            QStringList shown;
            for (const TextView* text : dialog->findChildren<TextView*>()) {
                shown << text->span().text;
            }
            return shown;
        }();
        EXPECT_TRUE(texts.contains("删除当前练习记录后，将无法恢复"))
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("确认要删除这条练习记录吗"));
        EXPECT_EQ(dialog->confirmButton()->findChild<DecoratedBox*>()->decoration().color,
                  QColor::fromRgba(SentenceConfirmDialog::kConfirmColor))
            << "not a dangerous confirmation";
        ASSERT_TRUE(dialog->cancelButton());
        switch (c.way) {
            case Way::confirm:
                tapper.tap(dialog->confirmButton()->tapArea());
                break;
            case Way::cancel:
                tapper.tap(dialog->cancelButton()->tapArea());
                break;
            case Way::closeIcon:
                tapper.tap(dialog->closeButton());
                break;
        }
        EXPECT_TRUE(waitForStillApp());
        // Comparing the whole list also catches a double call: confirming must record the id once,
        // and the other two ways must leave the list empty.
        EXPECT_EQ(calls.ids, c.deleted ? QStringList{"sentence_123_7"} : QStringList{});
        // Takes the card's page away again, so the next case starts from the same routes.
        w.navigator->pop();
        EXPECT_TRUE(waitForStillApp());
    }
}

// The dialog is opened while the card is idle and the card turns busy afterwards. The busy state
// must therefore be checked when the confirmation arrives; a check made just when the delete icon
// is tapped would let this one through.
TEST_F(PracticeRecordCardDeleteTest, AConfirmationArrivingWhileTheRoundIsBeingDeletedDoesNothing) {
    auto* card = new PracticeRecordCard(sentence800Services(), roundAt("sentence_123_7", 80),
                                        calls.action(), false);
    SentenceConfirmDialog* dialog = askToDelete(card);
    ASSERT_TRUE(dialog);
    card->setDeleting(true);
    tapper.tap(dialog->confirmButton()->tapArea());
    // The dialog's close is over: a confirmation would have reached the action by now.
    EXPECT_TRUE(waitForStillApp());
    EXPECT_TRUE(calls.ids.isEmpty());
}

// Three records give two rows, a and b in the first and c alone in the second. Cards keep the
// order of the records, so cards()[2] is the same card as rows()[1][0].
TEST(PracticeRecordListTest, PairsTheRoundsAndEndsWithNoMore) {
    const std::vector<PracticeRecord> records = {roundAt("a", 81.5), roundAt("b", 84),
                                                 roundAt("c", 59.9)};
    auto* list = new PracticeRecordList(sentence800Services(), records, {}, {"b"});
    ASSERT_EQ(list->rows().size(), 2u);
    ASSERT_EQ(list->rows()[0].size(), 2u);
    ASSERT_EQ(list->rows()[1].size(), 1u);
    EXPECT_EQ(list->rows()[0][0]->record().practiceId, "a");
    EXPECT_EQ(list->rows()[0][1]->record().practiceId, "b");
    EXPECT_EQ(list->rows()[1][0]->record().practiceId, "c");
    EXPECT_EQ(list->endText(), "没有更多了");
    EXPECT_FALSE(list->cards()[0]->isDeleting());
    EXPECT_TRUE(list->cards()[1]->isDeleting());

    // The new ids replace the old ones and are not added to them: b was busy from the constructor
    // and must become idle, while a and c turn busy.
    list->setDeletingIds({"a", "c"});
    EXPECT_TRUE(list->cards()[0]->isDeleting());
    EXPECT_FALSE(list->cards()[1]->isDeleting());
    EXPECT_TRUE(list->cards()[2]->isDeleting());

    auto frame = sentenceWidgetFrame(list, 900);
    frame->show();
    const PracticeRecordCard* left = list->rows()[1][0];
    const PracticeRecordCard* right = list->rows()[0][1];
    // The rows laid out at the frame's width.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return right->geometry().left() > list->width() / 2; }, 10000));
    EXPECT_LT(left->geometry().right(), list->width() / 2) << "the odd last card keeps to the left";
    // The single card keeps the width of a paired one and does not stretch across the row.
    EXPECT_EQ(left->width(), right->width());
    EXPECT_TRUE(saveControlGrab(*frame, "practice_record_list"));
}

TEST(RecordStatsRowTest, LabelsTheThreeTotalsAndExplainsTheMasteryRule) {
    RecordStatsRow row(QStringLiteral("85.00"), QStringLiteral("0"), QStringLiteral("12"));
    ASSERT_EQ(row.items().size(), 3u);
    const struct {
        QString figure;
        QString label;
        bool tip;
    } expected[] = {
        {"85.00", "平均分/分", false},
        {"0", "练习天数/天", false},
        {"12", "掌握句子", true},
    };
    // Indexing up to 2 relies on the size assertion above, which ends the test if the row holds
    // another number of items.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(row.items()[i]->figure(), expected[i].figure);
        EXPECT_EQ(row.items()[i]->label(), expected[i].label);
        EXPECT_EQ(row.items()[i]->helpIcon() != nullptr, expected[i].tip);
    }
    // The threshold is passed in and written into the first sentence of the tip, so 90 must appear
    // there as 大于等于90分.
    EXPECT_EQ(RecordStatsRow::masteredHelpTip(90),
              QStringLiteral("1. 朗读得分大于等于90分，系统将自动判定该句子为已掌握；\n"
                             "2. 支持手动点击\"已掌握\"，自主标记句子为已掌握。"));
    // Uses a second row made on the heap for the frame; the one on the stack above serves just for
    // reading values.
    auto frame = sentenceWidgetFrame(new RecordStatsRow("85.00", "0", "12"), 900);
    frame->show();
    EXPECT_TRUE(saveControlGrab(*frame, "record_stats_row"));
}
