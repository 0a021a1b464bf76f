#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/global_providers.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/text_view.h"
#include "new/base/page_builders/machine_result_desktop_page.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/exam_home_fixture.h"
#include "support/utils_fixed_clock.h"
#include "widget/custom_gridview/custom_grid_view.h"

namespace {

constexpr int64_t kCardDayMs = 24LL * 60 * 60 * 1000;
const QDateTime kCardNow(QDate(2026, 12, 15), QTime(12, 0));

// Counts the result pages the cards ask for.
class CardResultPages : public MachineResultDesktopPage {
public:
    QWidget* build(const MachineResultPageArgs& args) override {
        ++builds;
        lastId = args.aiPaper ? args.aiPaper->id : QString();
        return nullptr;
    }
    QWidget* buildPart(const MachinePartResultArgs&) override { return nullptr; }

    int builds = 0;
    QString lastId;
};

AiPaper cardPaper(const QString& id, std::optional<int64_t> timeStamp, double score = 88.5) {
    AiPaper paper;
    paper.id = id;
    paper.timeStamp = timeStamp;
    paper.score = score;
    return paper;
}

class ScoreCardItemTest : public ExamHomeStandinTest {
protected:
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        clock.set(FixedClock::at(kCardNow));
        ScoreCardItem::setClock(&clock);
        resultPages = std::make_shared<CardResultPages>();
        setMachineResultDesktopPage(resultPages);
        NormalExamResultDeskTopPageBuilder::set(
            [this](const NormalExamResultDeskTopPageArgs&) -> QWidget* {
                ++normalResultBuilds;
                return nullptr;
            });
    }

    void TearDown() override {
        closeDialogs();
        delete card;
        ScoreCardItem::setClock(nullptr);
        ExamHomeStandinTest::TearDown();
    }

    ScoreCardItem* showCard(ResultRecord record, std::optional<TestResultType> type,
                            ScoreCardItem::Options options = {}) {
        delete card;
        card = new ScoreCardItem(0, std::move(record), type, std::move(options), window.page);
        card->setGeometry(20, 20, 520, 80);
        card->show();
        QCoreApplication::processEvents();
        return card;
    }

    int64_t daysAgoMs(int days) const { return kCardNow.toMSecsSinceEpoch() - days * kCardDayMs; }

    FixedClock clock;
    ControlsTapper tapper;
    std::shared_ptr<CardResultPages> resultPages;
    int normalResultBuilds = 0;
    ScoreCardItem* card = nullptr;
};

TEST_F(ScoreCardItemTest, OldRecordsOpenTheNoDetailsDialogInsteadOfTheirResult) {
    const struct {
        const char* name;
        std::optional<int64_t> stamp;
        bool withOnClick;
        bool noDetails;  // else the result page, unless onClick is given
    } cases[] = {
        {"no stamp", std::nullopt, false, false},
        {"stamp 0", 0, false, false},
        {"59 days, milliseconds", daysAgoMs(59), false, false},
        {"61 days, milliseconds", daysAgoMs(61), false, true},
        {"59 days, seconds", daysAgoMs(59) / 1000, false, false},
        {"61 days, seconds", daysAgoMs(61) / 1000, false, true},
        {"61 days with onClick", daysAgoMs(61), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int buildsBefore = resultPages->builds;
        int clicks = 0;
        ScoreCardItem::Options options;
        if (c.withOnClick) {
            options.onClick = [&clicks] { ++clicks; };
        }
        showCard(cardPaper(QStringLiteral("123_card"), c.stamp), TestResultType::machine,
                 std::move(options));
        tapper.tap(card->detailsButton());
        window.settleShows();
        EXPECT_EQ(window.openTags().contains(QStringLiteral("no_details_dialog")), c.noDetails);
        EXPECT_EQ(clicks, c.withOnClick ? 1 : 0);
        const bool opensResult = !c.noDetails && !c.withOnClick;
        EXPECT_EQ(resultPages->builds - buildsBefore, opensResult ? 1 : 0);
        closeDialogs();
    }
}

TEST_F(ScoreCardItemTest, ACardWithoutATypeIsAMockExamCard) {
    showCard(cardPaper(QStringLiteral("123_card"), daysAgoMs(61)), std::nullopt);
    EXPECT_EQ(card->type(), TestResultType::machine);
    tapper.tap(card->detailsButton());
    window.settleShows();
    ASSERT_NE(newestDialog(), nullptr);
    EXPECT_TRUE(examHomeTexts(newestDialog()).contains(QStringLiteral("无法查看测试详情")));
    closeDialogs();

    // A training-kind card speaks of a training, and a recent one opens its own result page.
    showCard(cardPaper(QStringLiteral("123_word"), daysAgoMs(61)), TestResultType::word);
    tapper.tap(card->detailsButton());
    window.settleShows();
    ASSERT_NE(newestDialog(), nullptr);
    EXPECT_TRUE(examHomeTexts(newestDialog()).contains(QStringLiteral("无法查看训练详情")));
    closeDialogs();
    showCard(cardPaper(QStringLiteral("123_word"), daysAgoMs(1)), TestResultType::word);
    tapper.tap(card->detailsButton());
    EXPECT_EQ(normalResultBuilds, 1);
    EXPECT_EQ(resultPages->builds, 0);
}

TEST_F(ScoreCardItemTest, TheFirstLineShowsGradeAndScoreAndTheBadgeFallsBackForUngraded) {
    const QString fallback =
        QStringLiteral("assets/image/machine_exam/result/examgrade_img_3yi.png");
    const struct {
        double score;
        const char* line;
        QString badge;
    } cases[] = {
        {87.5, "二级甲等  87.5分",
         QStringLiteral("assets/image/machine_exam/result/examgrade_img_2jia.png")},
        {97, "一级甲等  97.0分",
         QStringLiteral("assets/image/machine_exam/result/examgrade_img_1jia.png")},
        {0, "不入级  0.0分", fallback},
        {59.96, "不入级  60.0分", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        showCard(cardPaper(QStringLiteral("123_card"), daysAgoMs(1), c.score),
                 TestResultType::machine);
        EXPECT_EQ(card->scoreLine(), QString::fromUtf8(c.line));
        EXPECT_EQ(card->badgePath(), c.badge);
    }
    const QDateTime taken(QDate(2026, 11, 3), QTime(9, 5));
    showCard(cardPaper(QStringLiteral("123_card"), taken.toMSecsSinceEpoch()),
             TestResultType::machine);
    EXPECT_EQ(card->dateLine(), QStringLiteral("2026-11-03 09:05"));
}

TEST_F(ScoreCardItemTest, ARecordReadWithoutAScoreShowsADashForIt) {
    const QString fallback =
        QStringLiteral("assets/image/machine_exam/result/examgrade_img_3yi.png");
    const struct {
        const char* name;
        const char* json;
        const char* line;
    } cases[] = {
        {"no score", R"({"id":"123_card"})", "不入级  -分"},
        {"a null score", R"({"id":"123_card","score":null})", "不入级  -分"},
        {"a score of 0", R"({"id":"123_card","score":0})", "不入级  0.0分"},
        {"a score", R"({"id":"123_card","score":87.5})", "二级甲等  87.5分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(c.json);
        showCard(AiPaper::fromJson(json), TestResultType::machine);
        EXPECT_EQ(card->scoreLine(), QString::fromUtf8(c.line));
        showCard(TrainAiPaper::fromJson(json), TestResultType::basicTrain);
        EXPECT_EQ(card->scoreLine(), QString::fromUtf8(c.line));
        showCard(TrainAiPaper::fromJsonOss(json), TestResultType::intensityTrain);
        EXPECT_EQ(card->scoreLine(), QString::fromUtf8(c.line));
    }
    showCard(AiPaper::fromJson(
                 nlohmann::ordered_json::parse(R"({"id":"123_card","timeStamp":1797228000000})")),
             TestResultType::machine);
    EXPECT_EQ(card->badgePath(), fallback);
    EXPECT_TRUE(saveControlGrab(*card, QStringLiteral("score_card_without_score")));
}

TEST_F(ScoreCardItemTest, CommentCardsHideDeleteAndOnlyAnUnreadCommentCarriesTheDot) {
    const struct {
        const char* name;
        std::optional<nlohmann::ordered_json> comment;
        bool isComment;
        bool tag;
        bool dot;
        bool deleteButton;
    } cases[] = {
        {"no comment", std::nullopt, false, false, false, true},
        {"unread comment", nlohmann::ordered_json{{"newComment", 1}}, true, true, true, false},
        {"read comment", nlohmann::ordered_json{{"newComment", 0}}, true, true, false, false},
        {"comment without the mark", nlohmann::ordered_json::object(), false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreCardItem::Options options;
        options.comment = c.comment;
        options.isComment = c.isComment;
        showCard(cardPaper(QStringLiteral("123_card"), daysAgoMs(1)), TestResultType::word,
                 std::move(options));
        EXPECT_EQ(card->commentTag() != nullptr, c.tag);
        EXPECT_EQ(card->commentDot() != nullptr, c.dot);
        EXPECT_EQ(card->deleteButton() != nullptr, c.deleteButton);
    }
}

TEST_F(ScoreCardItemTest, OnlyADeleteTheServiceConfirmedReportsSuccess) {
    const QString basicDelete = QStringLiteral("/nuvoPay/scores/baseCourse/delete.do");
    const struct {
        const char* name;
        TestResultType type;
        const char* id;
        const char* fault;  // none, "no reply" or the service's refusal
        bool withOnDelete;
        bool succeeded;
        const char* toast;  // none when it succeeded
    } cases[] = {
        {"mock exam the service deleted", TestResultType::machine, "123_1797228000000", nullptr,
         false, true, nullptr},
        {"mock exam of another user", TestResultType::machine, "456_1797228000000", nullptr, false,
         false, "不能删除他人的成绩"},
        {"word test the service deleted", TestResultType::word, "bc-11", nullptr, false, true,
         nullptr},
        {"word test the service refused", TestResultType::word, "123_word_1",
         R"({"success":false,"code":500,"msg":"删除失败","data":null})", false, false,
         "删除失败，请稍后重试"},
        {"word test without a reply", TestResultType::word, "123_word_1", "no reply", false, false,
         "删除失败，请稍后重试"},
        {"own delete action", TestResultType::word, "123_word_1", nullptr, true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        toasts.clear();
        if (c.fault && QByteArray(c.fault) == "no reply") {
            ASSERT_TRUE(
                server.script(StandinServer::Script(basicDelete).closeWithoutReply().times(10)));
        } else if (c.fault) {
            ASSERT_TRUE(server.script(StandinServer::Script(basicDelete).body(c.fault)));
        }
        int succeeded = 0;
        int ownDeletes = 0;
        ScoreCardItem::Options options;
        options.onDeleteSuccess = [&succeeded] { ++succeeded; };
        if (c.withOnDelete) {
            options.onDelete = [&ownDeletes] { ++ownDeletes; };
        }
        showCard(cardPaper(QString::fromLatin1(c.id), daysAgoMs(1)), c.type, std::move(options));
        tapper.tap(card->deleteButton());
        window.settleShows();
        ASSERT_TRUE(window.openTags().contains(QStringLiteral("delete_record_dialog")));
        auto* frame = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->confirmButton(), nullptr);
        const QStringList texts = examHomeTexts(frame);
        for (const char* text : {"提示", "测试记录删除后将无法找回，请谨慎操作", "删除", "取消"}) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        }
        tapper.tap(frame->confirmButton());
        window.settleShows();
        waitForTasks();
        EXPECT_FALSE(window.openTags().contains(QStringLiteral("delete_record_dialog")));
        EXPECT_EQ(succeeded, c.succeeded ? 1 : 0);
        EXPECT_EQ(ownDeletes, c.withOnDelete ? 1 : 0);
        EXPECT_EQ(toasts, c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList());
        const bool asked = !server
                                .requests(c.type == TestResultType::machine
                                              ? QStringLiteral("/nuvoPay/scores/desktop/delete.do")
                                              : basicDelete)
                                .isEmpty();
        EXPECT_EQ(asked, !c.withOnDelete);
    }
}

TEST_F(ScoreCardItemTest, TheDeleteDialogsTitleStandsAboveItsMessage) {
    showCard(cardPaper(QStringLiteral("123_a"), daysAgoMs(1)), TestResultType::machine);
    tapper.tap(card->deleteButton());
    window.settleShows();
    auto* frame = qobject_cast<BaseDialogDesktopBuilder*>(newestDialog());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->titleView(), nullptr);
    EXPECT_LE(frame->titleView()->geometry().bottom(), frame->scrollArea()->geometry().top());
    EXPECT_TRUE(saveControlGrab(*frame, QStringLiteral("exam_home_delete_record_dialog")));
}

TEST_F(ScoreCardItemTest, GridOfCardsGrab) {
    auto list = std::make_shared<std::vector<AiPaper>>(std::vector<AiPaper>{
        cardPaper(QStringLiteral("123_a"), daysAgoMs(1), 92.5),
        cardPaper(QStringLiteral("123_b"), daysAgoMs(20), 81),
        cardPaper(QStringLiteral("123_c"), daysAgoMs(70), 55),
    });
    CustomGridView::Options options;
    options.itemCount = 3;
    options.crossAxisCount = 2;
    options.crossAxisSpacing = 13;
    options.mainAxisSpacing = 13;
    options.itemBuilder = [list](QWidget*, int index) -> QWidget* {
        ScoreCardItem::Options look;
        if (index == 1) {
            look.comment = nlohmann::ordered_json{{"newComment", 1}};
        }
        return new ScoreCardItem(index, list->at(index), TestResultType::machine, std::move(look));
    };
    CustomGridView grid(std::move(options), window.page);
    grid.setGeometry(0, 0, 1000, 200);
    grid.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_TRUE(saveControlGrab(grid, QStringLiteral("exam_home_card_grid")));
}

}  // namespace
