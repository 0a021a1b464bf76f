/*
 * Drives the page that lists the stored tests of one content, and checks what its cards show and
 * what their buttons do. Papers go into the database with store() and then open() pushes the page,
 * so the rows have to be in place before the page reads them. The fixture swaps the builder of the
 * result page for one that records its arguments, which lets a tap on details be checked without
 * building that page. Deletion is followed from the card through the dialog to both the table and
 * the reloaded list.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QTest>

#include "courses/record_dialog_tags.h"
#include "courses/rkl_course/rkl_catalogue_fixture.h"
#include "database/ai_paper_dao.h"
#include "database/app_database.h"
#include "framework/app_context.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page_builder.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "utils/date_time_utils.h"
#include "widget/custom_gridview/custom_grid_view.h"

namespace {

// The content whose records the tests open; papers stored under another id are there to show that
// the list is filtered.
const QString kContent = QStringLiteral("rkl-1-01");

class RklRecordPageTest : public RklPageTest {
protected:
    // The base fixture is set up first. The lambda then captures this, so a result page opened by
    // a test leaves its arguments in results_ and a plain named widget on the navigator.
    void SetUp() override {
        RklPageTest::SetUp();
        RklResultDeskTopPageBuilder::set([this](const RklResultDeskTopPageArgs& args) -> QWidget* {
            results_.push_back(args);
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("RklResultStandIn"));
            return page;
        });
    }
    // The builder is cleared while the fixture still exists, because its lambda holds this and
    // appends to results_.
    void TearDown() override {
        RklResultDeskTopPageBuilder::set({});
        RklPageTest::TearDown();
    }

    // The records page as the study page opens it.
    RklrecordDeskTopPage* open(const QString& contentId = kContent) {
        RklrecordDeskTopPageArgs args;
        args.contentId = contentId;
        // An empty content object is enough: contentId is what ties the page to its stored papers.
        args.content = std::make_shared<RklContent>();
        ones().to(RklrecordDeskTopPageBuilder::pageOf(std::move(args),
                                                      QStringLiteral("RklrecordDeskTopPage")));
        return topPage<RklrecordDeskTopPage>();
    }

    // Relies on each card carrying its paper's id as object name, so that the order of the list
    // can be compared as plain strings.
    static QStringList idsOf(const RklrecordDeskTopPage* page) {
        QStringList ids;
        for (const QWidget* card : page->recordCards()) {
            ids << card->objectName();
        }
        return ids;
    }

    std::vector<RklResultDeskTopPageArgs> results_;
};

}  // namespace

TEST_F(RklRecordPageTest, ListsEveryStoredTestOfTheContentNewestFirstTwoARow) {
    // Stored out of time order, so the expected order can't come from insertion. The third
    // argument sets the age: 3, 1 and 0 come out as newest, middle and oldest.
    store({
        rklPaper("oldest", kContent, 0, 65'430),
        rklPaper("other content", QStringLiteral("rkl-1-02"), 5, 1'000),
        rklPaper("newest, another type", kContent, 3, 0, 0),
        rklPaper("middle", kContent, 1, 5'430),
    });
    RklrecordDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->emptyView(), nullptr);
    EXPECT_EQ(idsOf(page), (QStringList{"newest, another type", "middle", "oldest"}));
    const QList<QWidget*> cards = page->recordCards();
    ASSERT_EQ(cards.size(), 3);
    auto* grid = page->findChild<CustomGridView*>();
    ASSERT_NE(grid, nullptr);
    // Three cards at two a row need two rows, the second half filled.
    EXPECT_EQ(grid->rowCount(), 2);
    // Durations are in milliseconds: 0 shows dashes, 5430 is 5.43 s, and 65430 is one minute plus
    // 5.43 s, with minute and second padded to two digits.
    const char* used[] = {"用时--", "用时5.43秒", "用时01分05.43秒"};
    for (int i = 0; i < cards.size(); ++i) {
        const QStringList texts = examHomeTexts(cards[i]);
        EXPECT_EQ(texts.value(0), QString::fromUtf8(used[i])) << i;
        // Card i has to show the time of papers()[i], so the two lists must stay in the same
        // order.
        EXPECT_EQ(texts.value(1), DateTimeUtils::getDateTimeStringFromTimeStamp(QVariant(
                                      qlonglong(page->papers()[size_t(i)].timeStamp.value_or(0)))));
        EXPECT_TRUE(texts.contains(QStringLiteral("查看详情")));
        EXPECT_NE(RklrecordDeskTopPage::deleteButtonOf(cards[i]), nullptr);
    }
    const QStringList texts = examHomeTexts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("训练记录")));
    EXPECT_TRUE(texts.contains(QStringLiteral("没有更多了")));
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("rkl_records")));
}

TEST_F(RklRecordPageTest, WithoutTestsTheEmptyViewLeadsBackToTheStudyPage) {
    auto* below = new QWidget;
    below->setObjectName(QStringLiteral("StudyStandIn"));
    // The button needs a page underneath to return to, so one is pushed before the records page.
    ones().to([below] { return below; });
    settle();
    // A paper of another content keeps the table from being empty; the empty view has to come from
    // the filter.
    store({rklPaper("other content", QStringLiteral("rkl-1-02"), 0, 1'000)});
    RklrecordDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->recordCards().isEmpty());
    ASSERT_NE(page->emptyView(), nullptr);
    const QStringList texts = examHomeTexts(page);
    for (const char* text : {"训练记录", "空空如也，快去训练吧", "立即训练"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_FALSE(texts.contains(QStringLiteral("没有更多了")));
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("rkl_records_empty")));

    tapper_.tap(page->trainNowButton());
    releaseClosedRoutes();
    settle();
    const Route* top = tab_->navigator()->currentRoute();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->page()->objectName(), QStringLiteral("StudyStandIn"));
}

TEST_F(RklRecordPageTest, AFailedReadIsLoggedAndShowsTheEmptyView) {
    ClogTail log;
    // Without its table the page's query fails. The log is already being captured, as the read
    // takes place while the page opens.
    AppDatabase::instance().database()->execute("DROP TABLE ai_paper");
    RklrecordDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->emptyView(), nullptr);
    const QStringList failures = log.linesWith(QStringLiteral("Failed to get data: '"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.front().endsWith(QStringLiteral("'."))) << failures.front().toStdString();
}

TEST_F(RklRecordPageTest, DeletingAsksFirstAndOnlyTheConfirmationRemovesAndReloads) {
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        // Resets the stored papers, so that the second round doesn't meet those of the first.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        store({rklPaper("kept", kContent, 0, 5'430), rklPaper("asked", kContent, 1, 65'430)});
        RklrecordDeskTopPage* page = open();
        ASSERT_NE(page, nullptr);
        // The paper to delete is the newer one, so it is the front card tapped below.
        ASSERT_EQ(idsOf(page), (QStringList{"asked", "kept"}));

        BaseDialogDesktopBuilder* dialog = openDeleteDialog(
            RklrecordDeskTopPage::deleteButtonOf(page->recordCards().front()), kDeleteRecordTag);
        ASSERT_NE(dialog, nullptr);
        const QStringList asked = examHomeTexts(dialog);
        for (const char* text : {"提示", "测试记录删除后将无法找回，请谨慎操作", "删除", "取消"}) {
            EXPECT_TRUE(asked.contains(QString::fromUtf8(text))) << text;
        }
        tapper_.tap(confirm ? dialog->confirmButton() : dialog->cancelButton());
        settle();

        EXPECT_FALSE(window.openTags().contains(kDeleteRecordTag));
        // Looks in the table itself and not just at the cards: the row is gone exactly when the
        // dialog was confirmed.
        EXPECT_EQ(
            AiPaperDao(appContext().database()).getAiPaperById(QStringLiteral("asked")).empty(),
            confirm);
        // This is still the page object from before the dialog, so the list has to be reread in
        // place.
        EXPECT_EQ(idsOf(page), confirm ? QStringList{"kept"} : (QStringList{"asked", "kept"}));
        closeTop();
    }
    // Deleting the last test brings back the empty view.
    RklrecordDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    // The confirmed round ran last and left one paper, so this card is the content's last record.
    BaseDialogDesktopBuilder* dialog = openDeleteDialog(
        RklrecordDeskTopPage::deleteButtonOf(page->recordCards().front()), kDeleteRecordTag);
    ASSERT_NE(dialog, nullptr);
    tapper_.tap(dialog->confirmButton());
    settle();
    EXPECT_TRUE(page->recordCards().isEmpty());
    EXPECT_NE(page->emptyView(), nullptr);
}

TEST_F(RklRecordPageTest, DetailsOpenTheStoredTestsResultAsNoFreshTest) {
    store({rklPaper("older", kContent, 0, 5'430), rklPaper("newer", kContent, 1, 65'430)});
    RklrecordDeskTopPage* page = open();
    ASSERT_NE(page, nullptr);
    // With the newest first, index 1 is the older paper. Taking the second card shows that a
    // button opens its own card's paper and not simply the first.
    tapper_.tap(RklrecordDeskTopPage::detailsButtonOf(page->recordCards().at(1)));
    settle();
    ASSERT_EQ(results_.size(), 1u);
    ASSERT_NE(results_.front().aiPaper, nullptr);
    EXPECT_EQ(results_.front().aiPaper->id, QStringLiteral("older"));
    EXPECT_EQ(results_.front().aiPaper->duration, 5'430);
    EXPECT_FALSE(results_.front().fromTest);
    EXPECT_FALSE(results_.front().taskDetailId.has_value());
    const Route* top = tab_->navigator()->currentRoute();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->page()->objectName(), QStringLiteral("RklResultStandIn"));
}
