#include <gtest/gtest.h>

#include <QDateTime>

#include "framework/app_context.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "new/component/audio_player/audio_player_component.h"
#include "new/component/audio_player/audio_player_logic.h"
#include "new/pages/task/comment_center_logic.h"
#include "new/pages/task/comment_center_page.h"
#include "page/exam/basic_train/basic_train_result_page.h"
#include "shell/records/record_pages_fixture.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"

namespace {

const QString kCommentsPath = QStringLiteral("/nuvoPay/zelTestDuxueComments.do");

// The card's texts in reading order, the voice player's times left out.
QString cardTexts(const QWidget* card) {
    QStringList texts;
    for (const TextView* text : card->findChildren<TextView*>()) {
        // Walks up the parents from the text to the card and drops the text if a player lies
        // between. The climb ends at the card, so a player further up could not hide the card's
        // own texts.
        bool inVoice = false;
        for (const QWidget* up = text; up && up != card; up = up->parentWidget()) {
            inVoice = inVoice || qobject_cast<const AudioPlayerComponent*>(up) != nullptr;
        }
        if (!inVoice) {
            texts.append(text->displayedText());
        }
    }
    return texts.join(u'|');
}

// Gives id and wid the same value, so the tests hold whichever of the two the lookup goes by.
DetailRecordsDataScore commentAttempt(const QString& id) {
    DetailRecordsDataScore attempt;
    attempt.id = id;
    attempt.wid = id;
    return attempt;
}

// The stand-in's five comments: a mock exam with a voice, a proposition-speaking base course
// with a voice, a word training, a position without an attempt, and a hidden position.
class CommentCenterPageTest : public RecordPagesTest {
protected:
    // The page on fake players, outside any route.
    CommentCenterPage& openOnFakePlayers() {
        page_ = std::make_unique<CommentCenterPage>(appContext().shell(), media_.engines.factory());
        page_->resize(900, 1100);
        page_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        // The cards come with an answer that arrives later, so the page is handed out only after
        // the first card is there and things are quiet; the index helpers below would otherwise
        // throw on a short list.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !cards().empty(); }));
        EXPECT_TRUE(settled());
        return *page_;
    }

    // The page goes first, while the fixture's navigators and the fake engines it was built on
    // still exist; the base class takes its own parts down last.
    void TearDown() override {
        page_.reset();
        releaseClosedRoutes();
        QCoreApplication::processEvents();
        RecordPagesTest::TearDown();
    }

    // Needs page_, so it works only after openOnFakePlayers(); a page opened by route is not held
    // there. The cards are searched anew on each call.
    std::vector<ContainerBox*> cards() const {
        return rowsOf<ContainerBox>(page_.get(), QStringLiteral("commentCard"));
    }
    // Null when the card has no strip, which is a valid result that the tests check. An index past
    // the last card throws from at().
    TapTarget* strip(std::size_t card) const {
        return cards().at(card)->findChild<TapTarget*>(QStringLiteral("commentPosition"));
    }
    AudioPlayerComponent* voice(std::size_t card) const {
        return cards().at(card)->findChild<AudioPlayerComponent*>(QStringLiteral("commentVoice"));
    }

    // Declared before page_, so that it is destroyed after the page that uses its factory.
    FakeMediaSetup media_;
    std::unique_ptr<CommentCenterPage> page_;
};

TEST_F(CommentCenterPageTest, OpensByItsRouteNameAndAsksForItsFirstPage) {
    // Scripted before the route opens, because opening the page already sends the request.
    ASSERT_TRUE(script(kCommentsPath, Json::array({{{"commentTitle", "点评"},
                                                    {"commentContent", "注意轻声。"},
                                                    {"commentAudio", ""},
                                                    {"commentPositionType", -1}}})));
    auto* page = open<CommentCenterPage>("/task/commentCenter", QVariant(), kCommentsPath);
    ASSERT_NE(page, nullptr);
    const QUrlQuery query = lastQueryOf(kCommentsPath);
    EXPECT_EQ(query.queryItemValue("page"), "1");
    EXPECT_EQ(query.queryItemValue("size"), "10");
    EXPECT_EQ(query.queryItemValue("userId"), "123");
    EXPECT_EQ(page->logic().dataList().size(), 1u);
}

TEST_F(CommentCenterPageTest, CardsShowTheirVoiceAndTheStripWithTheDetailsIconByTheirRules) {
    openOnFakePlayers();
    const std::vector<ContainerBox*> shown = cards();
    ASSERT_EQ(shown.size(), 5u);
    // Formats in the local time zone, so the expected texts fit whatever zone the test runs in.
    // The stamps fall by 86400 seconds from card to card: the newest comment stands first.
    const auto time = [](qint64 seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd HH:mm:ss");
    };
    const struct {
        QString texts;
        bool voice;
        bool strip;
        bool details;
    } expected[] = {
        {"机考点评|整体流畅，前后鼻音还要再练。|" + time(1797231600) + "|王老师|机考：第一套模拟题",
         true, true, true},
        {"命题说话点评|话题展开充分，注意语速。|" + time(1797145200) + "|李老师|命题说话：我的家乡",
         true, true, true},
        {"训练点评|声调准确，继续保持。|" + time(1797058800) + "|王老师|基础训练：翘舌音", false,
         true, true},
        {"任务点评|本周任务完成得很好。|" + time(1796972400) + "|王老师|本周朗读任务", false, true,
         false},
        // Position type -1: no strip, although it comments a base course.
        {"学期寄语|坚持每天练习十分钟。|" + time(1796886000) + "|李老师", false, false, false},
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cardTexts(shown[i]), expected[i].texts);
        EXPECT_EQ(voice(i) != nullptr, expected[i].voice);
        // Stops the test on a mismatch, since the strip is dereferenced next. The review icon
        // belongs to every strip, the details icon only to those with an attempt to open: the
        // fourth card has a strip but no details icon.
        ASSERT_EQ(strip(i) != nullptr, expected[i].strip);
        if (expected[i].strip) {
            EXPECT_NE(strip(i)->findChild<ImageItem*>("xjtask_ic_review"), nullptr);
            EXPECT_EQ(strip(i)->findChild<ImageItem*>("xjtask_ic_details") != nullptr,
                      expected[i].details);
        }
    }
    // Compares just the last path segment, so the host and folder of the voice do not matter.
    EXPECT_EQ(voice(0)->logic().state().url.section('/', -1), "zao3.mp3");
    EXPECT_TRUE(saveControlGrab(*page_, "records_comment_center"));
}

TEST_F(CommentCenterPageTest, TheStripOpensTheCommentedAttemptFromTheLocalDatabase) {
    openOnFakePlayers();
    strip(0)->tap();  // the mock exam is not stored yet
    // The single toast checked below therefore comes from the first tap; a strip without an
    // attempt stays silent instead of reporting missing data.
    strip(3)->tap();  // no attempt: nothing
    EXPECT_EQ(toasts_, QStringList{"暂无数据"});
    EXPECT_EQ(tabPages(), QStringList{"empty box"});

    // Stored after the failed tap on purpose: the same strip now opens its result, which shows
    // that the database is read at each tap and a miss is not remembered.
    storePaper(RecordPaperIds::machine, 88.5);
    storePaper(RecordPaperIds::topic, 85);
    storeTraining(RecordPaperIds::training);
    strip(0)->tap();
    ASSERT_EQ(machineResults_.size(), 1u);
    EXPECT_EQ(machineResults_[0].aiPaper.id, RecordPaperIds::machine);

    strip(1)->tap();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tabPages().endsWith("PropositionSpeakingResultPage"); }));
    EXPECT_EQ(tab_->navigator()->currentRoute()->name(), "/tab0/exam/PropositionSpeaking/Result");
    // Opened from a comment, the route gets the paper alone, with no task arguments. The empty
    // normalResults_ below shows that proposition speaking does not also go through the normal
    // result page.
    EXPECT_EQ(tabArguments().keys(), QStringList{"aiPaper"});
    EXPECT_EQ(tabArguments().value("aiPaper").value<AiPaper>().id, RecordPaperIds::topic);
    EXPECT_TRUE(normalResults_.empty());

    strip(2)->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabPages().endsWith("BasicTrainResultPage"); }));
    EXPECT_EQ(toasts_.size(), 1);
    ASSERT_TRUE(settled());
}

// The first attempt present in this order settles the outcome, even if its paper is missing. In
// the second case the mock exam is stored, yet the absent training gives a toast and there is no
// fallback.
TEST_F(CommentCenterPageTest, TheBaseCourseDecidesFirstThenTheTrainingThenTheMockExam) {
    storePaper(RecordPaperIds::machine, 88.5);
    storePaper(RecordPaperIds::baseCourse, 91);
    CommentCenterLogic logic(appContext().shell(), std::make_shared<CommentCenterState>());
    const struct {
        const char* name;
        bool bcscore;
        bool wordsScore;
        bool score;
        const char* position;
        std::size_t normal;
        std::size_t machine;
        const char* toast;  // none when something opened
    } cases[] = {
        {"all three", true, true, true, "朗读短文", 1, 0, nullptr},
        {"training before mock exam: the training is missing", false, true, true, "", 0, 0,
         "暂无数据"},
        {"the mock exam alone", false, false, true, "", 0, 1, nullptr},
        {"none", false, false, false, "命题说话", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's lists grow over the whole test, so they are emptied to make the counts
        // below those of one case. The opened pages are not closed, which the final page count
        // relies on.
        normalResults_.clear();
        machineResults_.clear();
        toasts_.clear();
        ZelTestDuxueCommentsData comment;
        comment.commentPosition = c.position;
        if (c.bcscore) {
            comment.bcscore = commentAttempt(RecordPaperIds::baseCourse);
        }
        if (c.wordsScore) {
            comment.wordsScore = commentAttempt(QStringLiteral("not_stored"));
        }
        if (c.score) {
            comment.score = commentAttempt(RecordPaperIds::machine);
        }
        logic.goToDetails(comment);
        EXPECT_EQ(normalResults_.size(), c.normal);
        EXPECT_EQ(machineResults_.size(), c.machine);
        // Compares the whole list, so a surplus toast fails as well as a missing one.
        EXPECT_EQ(toasts_, c.toast ? QStringList{c.toast} : QStringList());
        if (c.normal) {
            EXPECT_EQ(normalResults_[0].aiPaper->id, RecordPaperIds::baseCourse);
            EXPECT_TRUE(normalResults_[0].byTask);
        }
    }
    EXPECT_EQ(tabPages().size(), 3);  // the empty root and the two recorded pages
}

TEST_F(CommentCenterPageTest, StartingOneVoicePausesTheOtherAndOnlyThatOne) {
    openOnFakePlayers();
    const auto playing = [this](std::size_t card) {
        return voice(card)->logic().state().isPlaying.value();
    };
    voice(0)->playButton()->tap();
    ASSERT_TRUE(QTest::qWaitFor([&] { return playing(0); }));
    voice(1)->playButton()->tap();
    // Both conditions are awaited together, because the second voice may already play before the
    // first one's state has changed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return playing(1) && !playing(0); }));
    EXPECT_EQ(voice(0)->logic().playerState(), AudioPlayerState::paused);

    // Pausing the playing one leaves the paused one paused.
    voice(1)->playButton()->tap();
    // The same button now pauses. The first voice must not resume when the second falls silent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !playing(1); }));
    EXPECT_FALSE(playing(0));
    ASSERT_TRUE(settled());
}

}  // namespace
