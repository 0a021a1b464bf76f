#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/get_route.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/shared_axis_transition.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "network/sentence_800/sentence_api.h"
#include "new/utils/session_services.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/practice_result/widgets/result_sentence_card.h"
#include "page/sentence_800/practice_result/widgets/result_sentence_grid.h"
#include "page/sentence_800/practice_result/widgets/result_stats_row.h"
#include "page/sentence_800/practice_result/widgets/score_display_section.h"
#include "page/sentence_800/practice_result/widgets/sentence_audio_controller.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/floating_clearance.h"
#include "support/http_test_fixture.h"
#include "support/scoped_environment.h"
#include "support/sentence_800/sentence_task_outcome.h"
#include "support/standin_paths.h"
#include "utils/user_utils.h"
#include "widget/text/custom_text.h"

namespace {

using sentence800::Json;
using sentence800::PracticeRecord;
using sentence800::SentenceApi;
using sentence800::SentencePracticeType;

// Picks the stored round out of the server's list, and is also the name of its audio file.
const QString kStoredRound = QStringLiteral("sentence_123_1765600200000");

// Number, score and mastered flag vary; sentence, pinyin, audio range and characters are the same
// for all items. The three characters score 90, 70 and 50, so a card has a high, a middle and a
// low one to draw.
ResultSentenceItem shownItem(const char* number, const char* score, bool mastered) {
    ResultSentenceItem item;
    item.sentenceNumber = QString::fromUtf8(number);
    item.score = QString::fromUtf8(score);
    item.sentence = QStringLiteral("早上好");
    item.pinyin = QStringLiteral("zǎo shang hǎo");
    item.mastered = mastered;
    item.readTimes = 1;
    item.audioUrl = QStringLiteral("https://oss.example/round.mp3");
    item.audioStartMs = 0;
    item.audioEndMs = 2000;
    item.chars = {{"早", "zǎo", "0", 90}, {"上", "shang", "1", 70}, {"好", "hǎo", "2", 50}};
    return item;
}

// What a round just submitted hands over.
PracticeResultArgs fromMemory() {
    PracticeResultArgs args;
    args.score = QStringLiteral("86.4");
    args.lastScore = QStringLiteral("80.0");
    args.masteryRate = QStringLiteral("50.0%");
    // Set apart from what the items add up to, so a test can tell a count taken as given from one
    // worked out again.
    args.masteredCount = QStringLiteral("3");
    args.sentences = {shownItem("2", "92.0", false), shownItem("5", "71.5", true),
                      shownItem("7", "55.0", false)};
    // Builds the two retry lists in the order of the sentences, so one index means the same
    // sentence in all three. The favourite test compares them by index.
    for (const ResultSentenceItem& item : args.sentences) {
        sentence800::SentenceItem sentence;
        sentence.sentenceNumber = item.sentenceNumber;
        sentence.sentence = item.sentence;
        args.retrySentences.push_back(sentence);
        sentence800::SentencePracticeSentenceResult result;
        result.sentenceNumber = item.sentenceNumber;
        args.retryResults.push_back(result);
    }
    args.practiceType = SentencePracticeType::daily;
    args.roundId = QStringLiteral("round_123_20261213");
    return args;
}

// The page on a navigator, against the stand-in's learner "123", with the result cards' player
// on fake engines.
class PracticeResultPageTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        // Signs the learner in before a page exists, since the page and the requests it makes work
        // on behalf of the stored user.
        sessionStore().putObject(PreferenceKeys::userInfo, Json{{"userId", "123"}});
        // Puts the fake media environment behind the controller that the cards play through, so a
        // test can read the state of an engine from media.engines without making a sound.
        appContext().state<_SentenceAudioController>(
            [this] { return std::make_unique<_SentenceAudioController>(media.environment()); });
        Navigator::Options options;
        // Supplies an empty widget as the bottom route. A result page opened on it makes two
        // routes, and going back leaves one, which is what the route counts in the tests rest on.
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings, new QWidget());
        };
        navigator = std::make_unique<Navigator>(options);
        navigator->resize(1280, 800);
        navigator->show();
    }

    // The navigator goes first and takes its pages along; the event loop then handles what that
    // set off. Last comes a wait of up to five seconds for background tasks to reach zero, so none
    // runs on into the next test.
    void TearDown() override {
        navigator.reset();
        settleEventLoop();
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 5000));
    }

    // Pushes a page and returns once it is ready to be read. Ready means built, with no summary
    // loading and no page transition left, as a running transition would disturb taps and grabs.
    // If five seconds pass first, the failure is recorded and the test goes on with the page as it
    // is.
    PracticeResultPage* open(PracticeResultArgs args) {
        auto* page = new PracticeResultPage(sentence800Services(), std::move(args));
        navigator->push(getRoute({}, page));
        // The wait runs the event loop, during which the page could be deleted. The guarded
        // pointer turns null in that case, so the condition stays false instead of reading a dead
        // object.
        const QPointer<PracticeResultPage> shown(page);
        EXPECT_TRUE(QTest::qWaitFor(
            [this, shown] {
                return shown && shown->isBuilt() && !shown->isLoadingDetail() &&
                       !navigator->findChild<SharedAxisTransition*>();
            },
            5000));
        settleEventLoop();
        return page;
    }

    // Asks the server for the list through the same API the app uses, so the record has the form
    // the page meets in practice. When the round is missing, the test is marked as failed and an
    // empty record comes back.
    PracticeRecord storedRecord() {
        const auto records = settle(SentenceApi::getPracticeRecords());
        EXPECT_TRUE(records.value) << records.errorText().toStdString();
        for (const PracticeRecord& record : records.value->list) {
            if (record.practiceId == kStoredRound) {
                return record;
            }
        }
        ADD_FAILURE() << "no stored round";
        return {};
    }

    // A record whose summary the stand-in serves at `path` with `body`.
    PracticeRecord recordServing(const QString& path, const QByteArray& body) {
        // The reply is scripted before the record is handed out, so the page finds it as soon as
        // it follows jsonUrl.
        EXPECT_TRUE(server().script(StandinServer::Script(path).body(body)));
        PracticeRecord record;
        record.practiceId = QStringLiteral("sentence_123_1");
        record.practiceType = QStringLiteral("all");
        record.score = 72.25;
        record.masteryRate = 12.5;
        record.masteredCount = 1;
        record.finishTime = QStringLiteral("1765600860000");
        // The base address already ends in a slash, so the leading one of the path is dropped:
        // "/summaries/bare.json" is added as "summaries/bare.json". The full path is still what
        // requestsTo expects.
        record.jsonUrl = base() + path.mid(1);
        record.audioUrl = base() + QStringLiteral("summaries/round.mp3");
        return record;
    }

    // Gives the same placeholder texts that a record card passes on. A test that then sees 81.5
    // and not 98.88 knows the page took the figure from the record.
    static PracticeResultArgs ofRecord(PracticeRecord record) {
        PracticeResultArgs args;
        args.record = std::move(record);
        args.score = QStringLiteral("98.88");
        args.lastScore = QStringLiteral("0.0");
        args.masteryRate = QStringLiteral("0%");
        args.masteredCount = QStringLiteral("0");
        return args;
    }

    // Counts the requests the server has received for this path so far, so a zero shows that the
    // page did not ask at all.
    int requestsTo(const QString& path) const { return int(server().requests(path).size()); }

    void tapFavorite(PracticeResultPage& page, int card) {
        QTest::mouseClick(page.grid()->cards().at(card)->favoriteChip(), Qt::LeftButton);
    }

    FakeMediaSetup media;
    ControlsTapper tapper;
    std::unique_ptr<Navigator> navigator;

private:
    // Declared before the variable below because that one reads its path while being constructed.
    // Being members, both exist before SetUp runs, so HOME already points at the temporary
    // directory there; on the way out the variable goes before the directory does.
    QTemporaryDir home_;
    ScopedEnvironment homeVariable_{"HOME", home_.path().toUtf8()};
};

// Data from memory is complete, so the page shows the texts unchanged and does not request the
// sentence list.
TEST_F(PracticeResultPageTest, ARoundFromMemoryShowsItsFiguresAndKeepsTheMasteredCountGiven) {
    PracticeResultPage* page = open(fromMemory());
    EXPECT_EQ(page->score(), QStringLiteral("86.4"));
    EXPECT_EQ(page->scoreSection()->badge()->score(), QStringLiteral("86.4"));
    EXPECT_EQ(page->statsRow()->items().at(0)->figure(), QStringLiteral("80.0"));
    EXPECT_EQ(page->statsRow()->items().at(1)->figure(), QStringLiteral("50.0%"));
    // Only one item is marked, one scores above the threshold: the count given holds.
    EXPECT_EQ(page->statsRow()->items().at(2)->figure(), QStringLiteral("3"));
    EXPECT_EQ(page->recordSubtitle(), QStringLiteral("每日20句，轻松练标准基础用语"));
    ASSERT_NE(page->grid(), nullptr);
    EXPECT_EQ(page->grid()->cards().size(), 3u);
    ASSERT_NE(page->bottomAction(), nullptr);
    EXPECT_EQ(page->bottomAction()->title(), QStringLiteral("再练一次"));
    EXPECT_EQ(requestsTo(kCommonSentenceService + "allList"), 0);
    EXPECT_TRUE(saveControlGrab(*navigator, QStringLiteral("sentence_result_page_memory")));

    // A count that is not a number is worked out from the items: number 5 is marked as mastered
    // and number 2 reaches the threshold with 92.0, while 7 has neither, which gives 2. The page
    // is not pushed here, so the count must be ready once the constructor returns.
    PracticeResultArgs uncounted = fromMemory();
    uncounted.masteredCount = QStringLiteral("three");
    const PracticeResultPage second(sentence800Services(), std::move(uncounted));
    EXPECT_EQ(second.masteredCount(), QStringLiteral("2"));
}

// Twenty more cards join the three from memory, enough to make the review scroll at the tested
// window sizes. At the end of the scroll range the last card must clear the button that floats
// over the page.
TEST_F(PracticeResultPageTest, AtTheEndTheLastReviewCardLiesAboveTheRetryButton) {
    PracticeResultArgs args = fromMemory();
    const ResultSentenceItem item = args.sentences.front();
    for (int number = 10; number < 30; ++number) {
        ResultSentenceItem more = item;
        more.sentenceNumber = QString::number(number);
        args.sentences.push_back(more);
    }
    PracticeResultPage* page = open(std::move(args));
    ASSERT_NE(page->grid(), nullptr);
    ASSERT_NE(page->bottomAction(), nullptr);
    auto* scroll = page->findChild<KXScrollView*>();
    ASSERT_NE(scroll, nullptr);
    for (const QSize& size : kMainWindowContentSizes) {
        const QString name = mainWindowSizeName(size);
        SCOPED_TRACE(name.toStdString());
        navigator->resize(size);
        QScrollBar& bar = *scroll->verticalScrollBar();
        EXPECT_GE(clearanceAtTheEnd<ResultSentenceCard>(bar, *scroll->widget(),
                                                        *page->bottomAction(), *navigator),
                  0);
        // Without a scroll range the clearance check would say nothing about the end of the list,
        // so this makes sure there is something to scroll.
        EXPECT_GT(bar.maximum(), 0) << "the review scrolls";
        saveControlGrab(*navigator, QStringLiteral("sentence_result_end_") + name);
    }
}

// Follows a stored round from its record through the fetched summary to the learning page. Score
// and mastery replace the placeholders given in the arguments, and the retry lists are built from
// the summary, as none were passed in.
TEST_F(PracticeResultPageTest, AStoredRoundLoadsItsSummaryAndCanBePractisedAgain) {
    const PracticeRecord record = storedRecord();
    PracticeResultPage* page = open(ofRecord(record));
    // Exactly one request shows that the summary was fetched and that building the page did not
    // load it again.
    EXPECT_EQ(requestsTo(QUrl(record.jsonUrl).path()), 1);
    EXPECT_EQ(page->score(), QStringLiteral("81.5"));
    EXPECT_EQ(page->mastery(), QStringLiteral("25.0%"));
    EXPECT_EQ(page->masteredCount(), QStringLiteral("1"));
    // No last score in the record: the text given stays.
    EXPECT_EQ(page->lastScore(), QStringLiteral("0.0"));
    EXPECT_EQ(page->recordSubtitle(), QStringLiteral("每日推荐练习记录"));
    ASSERT_EQ(page->sentences().size(), 8u);
    ASSERT_NE(page->grid(), nullptr);
    // Eight sentences at two cards a row make four rows.
    EXPECT_EQ(page->grid()->rowCount(), 4);

    const ResultSentenceItem& first = page->sentences().front();
    EXPECT_EQ(first.sentenceNumber, QStringLiteral("1"));
    EXPECT_EQ(first.score, QStringLiteral("78.6"));
    EXPECT_EQ(first.sentence, QStringLiteral("你好，很高兴认识你。"));
    EXPECT_TRUE(first.favorited);
    EXPECT_FALSE(page->sentences().at(1).favorited);
    EXPECT_TRUE(page->sentences().at(3).mastered);
    EXPECT_TRUE(first.audioUrl.endsWith(kStoredRound + ".mp3"));
    EXPECT_EQ(first.audioEndMs, 4131);

    ASSERT_EQ(page->retrySentences().size(), 8u);
    // The retry sentence holds a whole number, so the 78.6 shown on the card becomes 79 here.
    EXPECT_EQ(page->retrySentences().front().avgScore, 79);
    EXPECT_EQ(page->retrySentences().front().catName, QStringLiteral("日常问候"));
    ASSERT_EQ(page->retryResults().size(), 8u);
    EXPECT_EQ(page->retryResults().front().finishTime, QStringLiteral("1797136860000"));
    // The retry result keeps the address of the round's recording, the same one the review card
    // plays from.
    EXPECT_EQ(page->retryResults().front().mergedAudioUrl, first.audioUrl);
    EXPECT_EQ(page->practiceType(), SentencePracticeType::daily);
    EXPECT_EQ(page->roundId(), QStringLiteral("round_123_20261213"));
    ASSERT_NE(page->bottomAction(), nullptr);
    EXPECT_EQ(page->bottomAction()->title(), QStringLiteral("再练一次"));
    EXPECT_TRUE(saveControlGrab(*navigator, QStringLiteral("sentence_result_page_record")));

    tapper.tap(page->bottomAction()->tapArea());
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return navigator->currentRoute() &&
                   qobject_cast<SentenceLearningPage*>(navigator->currentRoute()->page());
        },
        3000));
    // The count is still two although another page is on top: the learning page has taken the
    // place of the result page, so going back from it does not lead to the old result.
    EXPECT_EQ(navigator->routes().size(), 2);
}

// An empty address, a relative one and a file address are all left unfetched. The page still shows
// the record's score, but in place of the review there is the empty text and a button that leads
// back to the list.
TEST_F(PracticeResultPageTest, ARecordWithoutAFetchableSummaryShowsItsFiguresAndNoReview) {
    const QString paths[] = {QString(),
                             QStringLiteral("zeltest/test_org/") + kStoredRound + ".json",
                             QStringLiteral("file:///etc/passwd")};
    for (const QString& jsonUrl : paths) {
        SCOPED_TRACE(jsonUrl.toStdString());
        PracticeRecord record = storedRecord();
        // Taken before jsonUrl is overwritten, because the check below needs the path of the real
        // summary to show that it was not requested by some other route.
        const QString summaryPath = QUrl(record.jsonUrl).path();
        record.jsonUrl = jsonUrl;
        PracticeResultPage* page = open(ofRecord(record));
        EXPECT_EQ(page->score(), QStringLiteral("81.5"));
        EXPECT_EQ(page->grid(), nullptr);
        ASSERT_NE(page->emptyText(), nullptr);
        EXPECT_EQ(page->emptyText()->span().text, QStringLiteral("暂无练习结果"));
        ASSERT_NE(page->bottomAction(), nullptr);
        EXPECT_EQ(page->bottomAction()->title(), QStringLiteral("返回列表"));
        EXPECT_EQ(requestsTo(summaryPath), 0);
        EXPECT_EQ(requestsTo(kCommonSentenceService + "allList"), 0);
        tapper.tap(page->bottomAction()->tapArea());
        // Going back to one route also clears the way for the next address, which again starts
        // from the bottom route.
        EXPECT_TRUE(QTest::qWaitFor([this] { return navigator->routes().size() == 1; }, 3000));
    }
}

// Loads the same entries as a plain array and inside an object under "sentences", then compares
// what the page made of them. The list mixes two spellings of the keys: the first entry has n, sc
// and rt, the second sentenceNumber, averageScore and readTimes.
TEST_F(PracticeResultPageTest, ABareListLoadsTheSameAsOneWrappedInSentences) {
    const QByteArray list = R"([{"n":"2","sc":81.04,"rt":1,"s":10,"e":900,
        "l":[{"w":"早","p":"zǎo","d":"0","sc":90},{"w":"上","sc":62}]},
        {"sentenceNumber":"3","averageScore":40,"readTimes":2,"mastered":true}])";
    // Flattens the loaded items into text, one line per sentence with its characters at the end,
    // so two loads can be compared in one step and a difference shows up readably.
    const auto digestOf = [this](const QString& path, const QByteArray& body) {
        PracticeResultPage* page = open(ofRecord(recordServing(path, body)));
        QStringList digest;
        for (const ResultSentenceItem& item : page->sentences()) {
            QStringList chars;
            for (const ResultSentenceCharItem& character : item.chars) {
                chars << character.word + "/" + character.pinyin + "/" + character.dye + "/" +
                             QString::number(character.score);
            }
            digest << item.sentenceNumber + " " + item.score + " " + item.sentence + " " +
                          QString::number(item.readTimes) + " " + QString::number(item.mastered) +
                          " " + QString::number(item.audioStartMs) + "-" +
                          QString::number(item.audioEndMs) + " " + chars.join(",");
        }
        return digest;
    };
    const QStringList bare = digestOf(QStringLiteral("/summaries/bare.json"), list);
    const QStringList wrapped =
        digestOf(QStringLiteral("/summaries/wrapped.json"), R"({"sentences":)" + list + "}");
    EXPECT_EQ(bare, wrapped);
    ASSERT_EQ(bare.size(), 2);
    // The score 81.04 is cut to one decimal, and the sentence text comes from the lookup, since
    // the entry has none. The second character lacks p and d: its pinyin stays empty and its dye
    // falls back to "0", which gives 上//0/62.
    EXPECT_EQ(bare.at(0), QStringLiteral("2 81.0 早上好，今天天气真不错。 1 0 10-900 "
                                         "早/zǎo/0/90,上//0/62"));
    EXPECT_TRUE(bare.at(1).startsWith(QStringLiteral("3 40.0 ")));
}

// Either flag is enough to mark a review item: m as 1 or true wins over mastered being false, and
// mastered as true wins over m being 0. Numbers 901 and 902 have no flag and stay unmarked in the
// review.
TEST_F(PracticeResultPageTest, SummaryValuesBecomeReviewItemsAndRetrySentences) {
    const QByteArray body = R"([
        {"n":"2","m":1,"mastered":false,"averageScore":87.26,"rt":2.9},
        {"n":"5","m":true,"sc":50},
        {"n":"6","m":0,"mastered":true,"sc":50},
        {"n":"7","m":false,"sc":50},
        {"n":"901","sc":91,"sentence":"你好","pinyin":"nǐ hǎo"},
        {"n":"902","sc":30,"sentence":"你好","pinyin":"nǐ"}])";
    PracticeResultPage* page = open(ofRecord(recordServing("/summaries/values.json", body)));
    ASSERT_EQ(page->sentences().size(), 6u);
    const std::vector<bool> mastered = {true, true, true, false, false, false};
    for (size_t index = 0; index < mastered.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(page->sentences()[index].mastered, mastered[index]);
    }
    const ResultSentenceItem& first = page->sentences().front();
    // One average of 87.26 ends up in three forms: the text 87.3 on the card, the whole number 87
    // in the retry sentence and the number 87.3 in the retry result.
    EXPECT_EQ(first.score, QStringLiteral("87.3"));
    // The read count is cut off, not rounded, so 2.9 becomes 2.
    EXPECT_EQ(first.readTimes, 2);
    EXPECT_EQ(page->grid()->cards().front()->item().score, QStringLiteral("87.3"));
    EXPECT_EQ(page->retrySentences().front().avgScore, 87);
    EXPECT_EQ(page->retrySentences().front().score, 87);
    EXPECT_EQ(page->retryResults().front().averageScore, 87.3);

    const sentence800::SentenceItem& known = page->retrySentences().at(3);
    // A number the lookup knows keeps the lookup's sentence.
    EXPECT_FALSE(known.catName.isEmpty());
    EXPECT_EQ(known.sentence, page->sentences().at(3).sentence);
    EXPECT_FALSE(known.sentence.isEmpty());
    // Number 901 takes its text from the summary and has no category name. Its two syllables match
    // its two characters, so they can be paired up as 你(nǐ)好(hǎo).
    const sentence800::SentenceItem& spelled = page->retrySentences().at(4);
    EXPECT_EQ(spelled.sentenceWithPinyin, QStringLiteral("你(nǐ)好(hǎo)"));
    // The same sentence is unmarked in the review, where the score is not counted; the retry
    // sentence does take it into account.
    EXPECT_TRUE(spelled.mastered);  // 91 reaches the threshold
    EXPECT_TRUE(spelled.catName.isEmpty());
    // With one syllable for two characters there is no certain pairing, so the plain sentence is
    // kept without pinyin.
    EXPECT_EQ(page->retrySentences().at(5).sentenceWithPinyin, QStringLiteral("你好"));
    EXPECT_FALSE(page->retrySentences().at(5).mastered);
    // Record "all", none given: the type comes from the record.
    EXPECT_EQ(page->practiceType(), SentencePracticeType::all);
    EXPECT_EQ(page->recordSubtitle(), QStringLiteral("全部句子练习记录"));
}

// A summary is taken whole or not at all. In the first case the entry with number "2" is fine by
// itself, yet it is dropped along with the one whose number is not text, and the page falls back
// to its empty state.
TEST_F(PracticeResultPageTest, AValueOfTheWrongKindFailsTheWholeLoad) {
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"number as sentence number", R"([{"n":"2","sc":80},{"n":5,"sc":80}])"},
        {"text as score", R"([{"n":"2","sc":"80"}])"},
        {"list as text", R"([{"n":"2","sentence":["早"]}])"},
        {"sentences not a list", R"({"sentences":"2"})"},
        {"no JSON", "<html>"},
    };
    int served = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a path of its own, bad1 to bad5, so the count of one request below is
        // not mixed up with an earlier case.
        const QString path = QStringLiteral("/summaries/bad%1.json").arg(++served);
        PracticeResultPage* page = open(ofRecord(recordServing(path, c.body)));
        EXPECT_EQ(requestsTo(path), 1);
        EXPECT_TRUE(page->sentences().empty());
        EXPECT_TRUE(page->retrySentences().empty());
        ASSERT_NE(page->emptyText(), nullptr);
        ASSERT_NE(page->bottomAction(), nullptr);
        EXPECT_EQ(page->bottomAction()->title(), QStringLiteral("返回列表"));
        navigator->pop();
    }
}

// The page holds the favourite state in three lists and on the card, and a toggle has to reach
// them all at the same index. The checks wait for the toast, which marks the end of a toggle.
TEST_F(PracticeResultPageTest, AFavouriteToggleUpdatesTheCardAndTheRetryLists) {
    PracticeResultPage* page = open(fromMemory());
    tapFavorite(*page, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !toasts_.isEmpty(); }, 3000));
    EXPECT_EQ(toasts_.value(0), QStringLiteral("已收藏到\"收藏句子\""));
    EXPECT_TRUE(page->sentences().front().favorited);
    EXPECT_EQ(page->grid()->cards().front()->favoriteText(), QStringLiteral("已收藏"));
    EXPECT_TRUE(page->retrySentences().front().favorited);
    EXPECT_TRUE(page->retryResults().front().favorited);
    // The neighbouring sentence must stay as it was, which shows that the change went to one entry
    // and not to the whole list.
    EXPECT_FALSE(page->retrySentences().at(1).favorited);

    tapFavorite(*page, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return toasts_.size() == 2; }, 3000));
    EXPECT_EQ(toasts_.value(1), QStringLiteral("已取消收藏"));
    EXPECT_FALSE(page->retryResults().front().favorited);
    EXPECT_EQ(page->grid()->cards().front()->favoriteText(), QStringLiteral("收藏"));

    // Scripted only now, so the two toggles above got the server's usual answer. This reply
    // arrives normally but reports success as false, and must leave the sentence unmarked and show
    // the failure toast.
    ASSERT_TRUE(server().script(StandinServer::Script(kCommonSentenceService + "toggleFavorite")
                                    .body(R"({"success":false,"code":500,"msg":"busy"})")));
    tapFavorite(*page, 1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return toasts_.size() == 3; }, 3000));
    EXPECT_EQ(toasts_.value(2), QStringLiteral("收藏失败"));
    EXPECT_FALSE(page->sentences().at(1).favorited);
}

TEST_F(PracticeResultPageTest, ASecondTapWhileAToggleIsInFlightIsIgnored) {
    PracticeResultPage* page = open(fromMemory());
    // The delay of 300 ms keeps the first request open while the two further taps come in; an
    // immediate answer could finish the toggle before them.
    ASSERT_TRUE(server().script(StandinServer::Script(kCommonSentenceService + "toggleFavorite")
                                    .body(R"({"success":true,"data":{"favorited":true}})")
                                    .delayMs(300)));
    tapFavorite(*page, 0);
    // This tap goes to another card and is ignored as well, so the guard covers the whole page and
    // not just the card being toggled.
    tapFavorite(*page, 1);
    tapFavorite(*page, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !toasts_.isEmpty(); }, 3000));
    // Lets remaining events run before counting, so a request held back until the first one ended
    // would still be seen.
    settleEventLoop();
    EXPECT_EQ(requestsTo(kCommonSentenceService + "toggleFavorite"), 1);
    EXPECT_TRUE(page->sentences().at(0).favorited);
    EXPECT_FALSE(page->sentences().at(1).favorited);
}

// The cards play through one shared controller that outlives the page, so closing the page has to
// stop the sound explicitly. The guarded pointer turns null on deletion and tells the test when
// the page is really gone.
TEST_F(PracticeResultPageTest, TheSharedPlayerStopsWhenThePageGoes) {
    const QPointer<PracticeResultPage> page = open(fromMemory());
    tapper.tap(page->grid()->cards().front()->myAudioButton()->tapArea());
    // Read after the tap, since playing is what brings the engine into use. The pointer is used
    // again once the page is gone, so the engine must not belong to the page.
    FakeMediaEngine* player = media.engines.last();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    // The clip runs from 0 to 2000 ms, so a stop at its end is still waiting. It has to be
    // cancelled with the page, or it would act later on a player that may be on another clip.
    EXPECT_TRUE(_SentenceAudioController::shared().hasPendingEnd());

    tapper.tap(page->backChip());
    EXPECT_TRUE(QTest::qWaitFor([&page] { return page.isNull(); }, 3000));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(_SentenceAudioController::shared().hasPendingEnd());
    EXPECT_EQ(navigator->routes().size(), 1);
}

}  // namespace
