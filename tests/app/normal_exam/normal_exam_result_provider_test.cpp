#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/wrong_word_dao.h"
#include "entity/line_content_entity.h"
#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "service/online_args/online_param_provider.h"
#include "support/normal_exam_services.h"
#include "support/standin_paths.h"
#include "support/standin_run_fixture.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"
#include "utils/oss_utils.h"
#include "widget/bottom_sheet/bottom_article_sheet.h"

namespace {

const QString kPassageResultFile = QStringLiteral("/zeltest/normal_exam/result/passage_paper.json");
// The stand-in's seed holds a teacher's comment for this score.
const QString kCommentedPaper = QStringLiteral("bc-11");

// Sets just the word of each mark; the other fields stay unset. Each mark is its own shared
// object, so a step that edits marks changes the ones in the list.
DyeWordPinList marksOf(const QStringList& words) {
    DyeWordPinList pins;
    for (const QString& word : words) {
        auto pin = std::make_shared<DyeWordPin>();
        pin->word = word;
        pins.push_back(pin);
    }
    return pins;
}

// A mark without a word shows as "?", so it stands out in a comparison and is not mistaken for an
// empty word.
QStringList wordsOf(const DyeWordPinList& pins) {
    QStringList words;
    for (const auto& pin : pins) {
        words.push_back(pin->word.value_or(QStringLiteral("?")));
    }
    return words;
}

// All three sub-scores are the text form of the one score, so 90 gives "90" for consonant, rhyme
// and tone. The dye is "0"; a test that wants a faulty word changes it afterwards.
DyeWordPin storedMark(const QString& paperId, int64_t sub, const QString& word,
                      const QString& pinyin, double score) {
    DyeWordPin pin;
    pin.paperId = paperId;
    pin.sub = sub;
    pin.word = word;
    pin.pinyin = pinyin;
    pin.score = score;
    pin.dye = QStringLiteral("0");
    pin.consonantScore = pin.rhymeScore = pin.toneScore = QString::number(score);
    return pin;
}

// A learner's result on the suite's stand-in: the compute worker running, the result file and
// comment services there.
class NormalExamResultProviderTest : public StandinRunTest {
protected:
    NormalExamResultProviderTest()
        : StandinRunTest(QStringLiteral("123"), QStringLiteral("zeltest")) {}

    // The compute worker has to be running before a provider loads marks, since the sub-scores
    // come from it. The learner starts without an organisation, which keeps the comment service
    // out of the tests that do not sign in again.
    void SetUp() override {
        StandinRunTest::SetUp();
        QCoro::waitFor(appContext().compute().initialize());
        signIn(0);
        provider = std::make_unique<NormalExamResultProvider>(testNormalExamServices());
    }

    // Tasks started by the provider may still refer to it, so they are waited for before it is
    // destroyed.
    void TearDown() override {
        settle();
        provider.reset();
    }

    static void signIn(int64_t organisation) {
        sessionStore().putObject(PreferenceKeys::userInfo,
                                 {{"userId", "123"}, {"duxueUserOrg", organisation}});
    }

    // Waits up to 20 seconds until no task is running. A failed ASSERT leaves just this function;
    // the calling test goes on with its next line.
    static void settle() {
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 20000));
    }

    // The end of initData() is not the end of the work: tasks started on the way may still be
    // running and publish later. Checks on the state are made after both.
    void open(const AiPaper& paper) {
        QCoro::waitFor(provider->initData(paper));
        settle();
    }

    // The type defaults to 1; the mock passage test passes 3, which changes how its marks are
    // cleaned.
    static AiPaper paperOf(const QString& id, int64_t subIndex, int64_t type = 1) {
        AiPaper paper;
        paper.id = id;
        paper.subIndex = subIndex;
        paper.type = type;
        return paper;
    }

    // The reading state's passage, one line over the given marks.
    static void readPassage(DyeWordPinList marks) {
        // Changes a copy of the reading state and sets it back. The provider takes sandhi readings
        // from this passage, and the recording address and time stamps from the same state, so
        // call it before open().
        ArticleReadingModel reading = globalProvider().read(articleReadingProvider);
        reading.paragraph = std::make_shared<ArticleParagraphs>(
            ArticleParagraphs{{LineContentEntity::wordPins(marks)}});
        reading.mp3 = QStringLiteral("http://content.test/passage.mp3");
        reading.timeStamps = {std::chrono::milliseconds(0), std::chrono::milliseconds(2070)};
        globalProvider().readNotifier(articleReadingProvider).setState(reading);
    }

    std::unique_ptr<NormalExamResultProvider> provider;
};

// Two neighbouring slashes become a single "//", so the eight marks of the first case shrink to
// seven. A slash on its own is dropped. A pair at the very start is dropped as well and leaves no
// mark, and an empty list stays empty.
TEST(NormalExamResultMarksTest, PairedSlashesBecomeOneMarkAndLoneSlashesGo) {
    const struct {
        const char* what;
        QStringList marks;
        QStringList combined;
    } cases[] = {
        {"a pair at positions 5 and 6",
         {"春", "天", "来", "了", "，", "/", "/", "花"},
         {"春", "天", "来", "了", "，", "//", "花"}},
        {"a lone slash", {"春", "/", "天"}, {"春", "天"}},
        {"a pair at positions 0 and 1", {"/", "/", "春"}, {"春"}},
        {"no slash", {"春", "天"}, {"春", "天"}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DyeWordPinList pins = marksOf(c.marks);
        // Works on the list it is given and returns nothing.
        NormalExamResultProvider::_combineSlash(pins);
        EXPECT_EQ(wordsOf(pins), c.combined);
    }
}

// The closing mark itself belongs to the scored part. Of five marks with "//" second and fourth,
// the first two remain, so the first "//" counts. A text with neither kind of mark is kept whole.
TEST(NormalExamResultMarksTest, TheScoredPartEndsAfterTheFirstEndMarkOrDoubleSlash) {
    DyeWordPinList plain = marksOf({"春", "天", "来"});
    EXPECT_EQ(wordsOf(NormalExamResultProvider::_getArticle400Pins(plain)), wordsOf(plain));

    DyeWordPinList cut = marksOf({"春", "//", "天", "//", "来"});
    EXPECT_EQ(wordsOf(NormalExamResultProvider::_getArticle400Pins(cut)),
              (QStringList{"春", "//"}));

    DyeWordPinList ended = marksOf({"春", "天", "来", "了"});
    // The end mark is set on the second character, so two of the four are kept.
    ended[1]->isEndMark = true;
    EXPECT_EQ(wordsOf(NormalExamResultProvider::_getArticle400Pins(ended)),
              (QStringList{"春", "天"}));
    EXPECT_TRUE(NormalExamResultProvider::_getArticle400Pins({}).empty());
}

TEST_F(NormalExamResultProviderTest, ToneSandhiReadingsOfTheReferenceLandOnTheSameCharacters) {
    // The reference has seven marks and the result five, so equal positions do not match: by
    // position "阵" would meet the comma and take its reading bù, and "不" would meet "花" and get
    // none. The comma's reading is there to show up such a shift.
    DyeWordPinList reference;
    for (const auto& [word, pinyin, reading] :
         std::vector<std::tuple<QString, QString, QString>>{{"一", "yī", "yì"},
                                                            {"，", "", "bù"},
                                                            {"阵", "zhèn", ""},
                                                            {"花", "huā", ""},
                                                            {"儿", "r", ""},
                                                            {"不", "bù", "bú"},
                                                            {"停", "tíng", "tǐng"}}) {
        auto pin = std::make_shared<DyeWordPin>();
        pin->word = word;
        pin->pinyin = pinyin;
        pin->newPinyin = reading;
        reference.push_back(pin);
    }
    readPassage(reference);
    // The pairing passes over the reference's comma and erhua; the last characters differ.
    DyeWordPinList result;
    for (const auto& [word, pinyin] : std::vector<std::pair<QString, QString>>{
             {"一", "yi"}, {"阵", "zhen"}, {"花", "hua"}, {"不", "bu"}, {"挺", "ting"}}) {
        auto pin = std::make_shared<DyeWordPin>();
        pin->word = word;
        pin->pinyin = pinyin;
        result.push_back(pin);
    }
    // The result's readings are written without tones, "yi" against "yī", and still have to pair.
    // "挺" against "停" shows the other side: the letters are the same but the character differs, so
    // tǐng is not taken over.
    NormalExamResultProvider::_fillArticleModulation(result);
    QStringList readings;
    for (const auto& pin : result) {
        readings.push_back(pin->isModulation.value_or(false) ? pin->newPinyin.value_or(QString())
                                                             : QStringLiteral("-"));
    }
    EXPECT_EQ(readings, (QStringList{"yì", "-", "-", "bú", "-"}));
}

TEST_F(NormalExamResultProviderTest, SpeedBandsFollowThePartsTableAtItsEdges) {
    // Pairs of neighbouring speeds fix the limits: for part 2, 155 is band 1 and 156 is band 2;
    // 235 is band 3 and 236 is band 4. The limits differ by part: for part 0, 31 is band 0 and 32
    // is band 1, and 81 already reaches band 4.
    const struct {
        int64_t part;
        int64_t speed;
        int band;
    } cases[] = {
        {2, 0, 0},  {2, 120, 0}, {2, 155, 1}, {2, 156, 2}, {2, 235, 3}, {2, 236, 4}, {0, 31, 0},
        {0, 32, 1}, {0, 80, 3},  {0, 81, 4},  {1, 40, 0},  {1, 131, 4}, {3, 205, 2}, {3, 206, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " speed " << c.speed);
        AiPaper paper = paperOf(QStringLiteral("123_speed"), c.part);
        // The same speed goes into all four fields, so the table does not depend on which of them
        // a part uses.
        paper.speed1 = paper.speed2 = paper.speed3 = paper.speed4 = c.speed;
        open(paper);
        provider->calSpeed(c.part);
        EXPECT_EQ(provider->state().speedLevel, c.band);
    }
}

TEST_F(NormalExamResultProviderTest, APassageFromTheResultFileIsCleanedUpStoredAndScored) {
    const QString id = QStringLiteral("123_1797228000000");
    AiPaper paper = paperOf(id, 2);
    paper.wordResult = server->url(kPassageResultFile).toString();
    paper.speed3 = 180;
    // An empty reference passage: there are no readings to take over, but the recording address
    // and the two time stamps are needed further down.
    readPassage(marksOf({}));
    open(paper);

    const NormalExamResultModel& state = provider->state();
    ASSERT_TRUE(state.dyeWordPinLoaded);
    const QStringList words = wordsOf(state.dyeWordPins);
    EXPECT_EQ(words.count(QStringLiteral("/")), 0);
    EXPECT_EQ(words.count(QStringLiteral("//")), 1);
    // The file's "//" has to stay at its place, right before "不", because the scored part of the
    // passage ends there.
    EXPECT_EQ(words.indexOf(QStringLiteral("//")), words.indexOf(QStringLiteral("不")) - 1);
    for (const auto& pin : state.dyeWordPins) {
        EXPECT_EQ(pin->paperId, id);
        EXPECT_EQ(pin->sub, 2);
    }
    // Stored as read: a second opening finds the rows and asks the file no more.
    EXPECT_EQ(DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(id).size(), 21u);
    EXPECT_EQ(server->requests(kPassageResultFile).size(), 1);

    // The worker's sub-scores, then the band and review from them.
    EXPECT_EQ(state.topScoreUpdate, 1);
    // A speed of 180 lies between 155, the last of band 1, and 235, still band 3 in the speed
    // test. It is set in speed3, so that is the field read for part 2.
    EXPECT_EQ(state.speedLevel, 2);
    EXPECT_FALSE(state.review.isEmpty());
    EXPECT_GT(state.completeness, 0);
    ASSERT_EQ(provider->syntheticAvgScores.size(), 6u);
    EXPECT_GT(provider->aiPaperPhoneme6V.consonantScore.value_or(0), 0);
    EXPECT_EQ(globalProvider().read(articleSheetUrl),
              QStringLiteral("http://content.test/passage.mp3"));
    EXPECT_EQ(globalProvider().read(articleUrlTimeStampProvider).size(), 2u);

    // Empties the result and loads the same paper again. The request count stays at one, so the
    // second load is served by the stored rows and not by the file.
    provider->reset();
    open(paper);
    EXPECT_EQ(provider->state().dyeWordPins.size(), state.dyeWordPins.size());
    EXPECT_EQ(server->requests(kPassageResultFile).size(), 1);
}

TEST_F(NormalExamResultProviderTest, ASingleMockPassageKeepsItsSlashesButGetsTheSandhiReadings) {
    const QString id = QStringLiteral("123_single");
    // With the rows already stored, no result file is needed and the paper gets no address for
    // one.
    DBHelper::insertAll(
        appContext().database(),
        std::vector<DyeWordPin>{storedMark(id, 2, "一", "yi", 90), storedMark(id, 2, "/", "", 0),
                                storedMark(id, 2, "阵", "zhen", 90)});
    auto one = std::make_shared<DyeWordPin>(storedMark(id, 2, "一", "yī", 0));
    one->newPinyin = QStringLiteral("yì");
    readPassage({one});
    open(paperOf(id, 2, 3));
    const NormalExamResultModel& state = provider->state();
    // The lone slash would vanish in _combineSlash(), so its presence shows that a paper of type 3
    // skips that step. The reading yì on the first mark shows that the sandhi step still runs.
    EXPECT_EQ(wordsOf(state.dyeWordPins), (QStringList{"一", "/", "阵"}));
    EXPECT_EQ(state.dyeWordPins.front()->newPinyin, QStringLiteral("yì"));
    EXPECT_TRUE(state.dyeWordPins.front()->isModulation.value_or(false));
}

TEST_F(NormalExamResultProviderTest, NoMarksAnywhereLoadsEmptyWithoutSubScores) {
    // The three ways to end without marks: no address at all, an answer of 404, and a page of HTML
    // sent with status 200, which gets past a check of the status and fails in parsing. In all
    // three the load must still end as loaded.
    const struct {
        const char* what;
        std::optional<QString> file;
        int status;
        const char* body;
    } cases[] = {
        {"no result file", std::nullopt, 200, ""},
        {"a missing file", QStringLiteral("/zeltest/normal_exam/result/gone.json"), 404, "{}"},
        {"a file that is no JSON", QStringLiteral("/zeltest/normal_exam/result/busy.json"), 200,
         "<html>busy</html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share this id. That works because none of them stores a row, which the last
        // check in the loop makes sure of.
        AiPaper paper = paperOf(QStringLiteral("123_nothing"), 1);
        if (c.file && c.file->startsWith(u'/')) {
            ASSERT_TRUE(
                server->script(StandinServer::Script(*c.file).status(c.status).body(c.body)));
            paper.wordResult = server->url(*c.file).toString();
        } else if (c.file) {
            paper.wordResult = *c.file;
        }
        // The provider lives through all cases, so the counter is compared with its value before
        // the load. Unchanged means that no sub-scores were published for an empty list.
        const int64_t scored = provider->state().topScoreUpdate;
        open(paper);
        EXPECT_TRUE(provider->state().dyeWordPinLoaded);
        EXPECT_TRUE(provider->state().dyeWordPins.empty());
        EXPECT_EQ(provider->state().topScoreUpdate, scored);
        EXPECT_TRUE(
            DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paper.id).empty());
    }
}

TEST_F(NormalExamResultProviderTest, AnEarlierPaperFinishingLateLeavesTheCurrentOneAlone) {
    const QString slow = QStringLiteral("/zeltest/normal_exam/result/slow.json");
    // The answer is held back for 800 ms, long enough for the second paper to load from the
    // database in the meantime.
    ASSERT_TRUE(
        server->script(StandinServer::Script(slow)
                           .body(R"({"termResult":[{"w":"朋友","p":"peng2 you3","sc":80}]})")
                           .delayMs(800)));
    AiPaper earlier = paperOf(QStringLiteral("123_earlier"), 1);
    earlier.wordResult = server->url(slow).toString();
    // Started as a task and not awaited, unlike in open(), so that the two loads overlap.
    appContext().tasks().start(provider->initData(earlier));
    // Goes on once the server has the request. Before that, the first load might not have reached
    // the file yet and the test would not cover a late answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->requests(slow).size() == 1; }));

    const QString current = QStringLiteral("123_current");
    DBHelper::insertAll(appContext().database(),
                        std::vector<DyeWordPin>{storedMark(current, 1, "银行", "yin hang", 90)});
    // Waits for all running tasks, the slow load among them, so the checks below see the state
    // after the late answer has come in.
    open(paperOf(current, 1));
    settle();
    EXPECT_EQ(provider->state().aiPaper->id, current);
    EXPECT_EQ(wordsOf(provider->state().dyeWordPins), QStringList{"银行"});
    // Counts the current paper's scoring alone; scores from the earlier paper would have made it
    // two.
    EXPECT_EQ(provider->state().topScoreUpdate, 1);
    EXPECT_TRUE(provider->state().dyeWordPinLoaded);
}

TEST_F(NormalExamResultProviderTest, TheTeachersCommentIsAskedOnlyForAnOrganisationsLearner) {
    // The server does hold a comment for this paper, so the missing request comes from the learner
    // having no organisation and not from a lack of data.
    open(paperOf(kCommentedPaper, 1));
    EXPECT_EQ(server->requests(kScoreCommentPath).size(), 0);
    EXPECT_FALSE(provider->state().hasTaskComment);

    signIn(1);
    open(paperOf(kCommentedPaper, 1));
    const QJsonArray asked = server->requests(kScoreCommentPath);
    ASSERT_EQ(asked.size(), 1);
    // The paper's id is what the comment is asked for by, so it has to reach the query unchanged.
    EXPECT_EQ(QUrlQuery(asked.first().toObject()["query"].toString()).queryItemValue("bcScoreId"),
              kCommentedPaper);
    ASSERT_TRUE(provider->state().hasTaskComment);
    EXPECT_EQ(provider->state().taskComment->adminName, QStringLiteral("王老师"));

    // A score without a comment clears the flag.
    open(paperOf(QStringLiteral("123_uncommented"), 1));
    // The provider still held the comment of the paper before, so both the flag and the comment
    // must be cleared, or the old comment would appear under the new paper.
    EXPECT_FALSE(provider->state().hasTaskComment);
    EXPECT_FALSE(provider->state().taskComment.has_value());
}

TEST_F(NormalExamResultProviderTest, TheOwnRecordingIsTheLocalFileElseItsStorageAddress) {
    const AiPaper paper = paperOf(QStringLiteral("123_voice"), 2);
    open(paper);
    // With no file on disk the address in storage is used, with the part's suffix: "_article" for
    // part 2.
    EXPECT_FALSE(provider->myAudioExists);
    EXPECT_EQ(provider->getMyAudioUrl(),
              OssUtils::publicUrl(QStringLiteral("zeltest/test_org_bc/123_voice_article.mp3")));

    ASSERT_TRUE(QDir().mkpath(FileUtils::recordingsRoot()));
    // The local name is the id alone without the part's suffix, unlike the storage address above.
    QFile recording(FileUtils::recordingsRoot() + QStringLiteral("123_voice.mp3"));
    ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    recording.write("ID3");
    // Closed before the paper is opened again, so the file is complete on disk when the provider
    // looks for it.
    recording.close();
    open(paper);
    EXPECT_TRUE(provider->myAudioExists);
    EXPECT_EQ(provider->getMyAudioUrl(), recording.fileName());

    // An id that would leave the recordings folder names no local file.
    open(paperOf(QStringLiteral("../ne/123_voice"), 0));
    EXPECT_FALSE(provider->myAudioExists);
}

TEST_F(NormalExamResultProviderTest, SwitchedOnRetestsCollectTheWrongWordsAndRefreshThem) {
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    OnlineParamModel switchedOn = remote.state();
    // The switch is an optional object, so it has to be created before its value can be set. It is
    // in place before open(), as the wrong words are collected during the load.
    switchedOn.wrong_word_retest = WrongWordRetestModel{};
    switchedOn.wrong_word_retest->switchStr = QStringLiteral("on");
    remote.setState(switchedOn);

    const QString id = QStringLiteral("123_wrong");
    // The weak word has a score of 60 and the dye "2"; the other has 95 and the dye "0". Only the
    // weak one may end up in the set.
    DyeWordPin weak = storedMark(id, 1, "银行", "yin hang", 60);
    weak.dye = QStringLiteral("2");
    DBHelper::insertAll(appContext().database(),
                        std::vector<DyeWordPin>{weak, storedMark(id, 1, "朋友", "peng you", 95)});
    AiPaper paper = paperOf(id, 1);
    paper.contentName = QStringLiteral("常用词语");
    open(paper);
    ASSERT_TRUE(provider->state().hasWrongWord);
    ASSERT_TRUE(provider->state().wrongWord.has_value());
    ASSERT_TRUE(provider->wrongWordRetestModel.has_value());
    QStringList words;
    for (const DyeWordPin& pin : provider->state().wrongWord->getAllWordList()) {
        words.push_back(pin.word.value_or(QString()));
    }
    EXPECT_EQ(words, QStringList{"银行"});

    // Plays the part of a retest: a copy is changed and written to the database behind the
    // provider's back, so the state still holds the old count until the refresh reads the row
    // again.
    WrongWord retested = *provider->state().wrongWord;
    retested.correctCount = 1;
    WrongWordDao(appContext().database()).updateWrongWord(retested);
    QCoro::waitFor(provider->refreshWrongWord());
    EXPECT_EQ(provider->state().wrongWord->correctCount, 1);
}

TEST_F(NormalExamResultProviderTest, ResetEmptiesTheResultInPlaceAndKeepsTheCounters) {
    const QString id = QStringLiteral("123_reset");
    DBHelper::insertAll(appContext().database(),
                        std::vector<DyeWordPin>{storedMark(id, 0, "山", "shan", 90)});
    open(paperOf(id, 0));
    provider->refreshPage();
    // A copy and not a reference, because reset() changes the state in place and the values from
    // before would be lost.
    const NormalExamResultModel before = provider->state();
    int published = 0;
    provider->addListener(
        [&](const NormalExamResultModel&, const NormalExamResultModel&) { ++published; });
    provider->reset();
    // The listener was not called: reset() empties the state silently, so whoever shows it is not
    // told and sees the change on the next publication.
    EXPECT_EQ(published, 0);
    const NormalExamResultModel& after = provider->state();
    EXPECT_TRUE(after.aiPaper->id.isEmpty());
    EXPECT_TRUE(after.dyeWordPins.empty());
    // The loaded flag stays true after a reset, so an empty list of marks together with this flag
    // does not tell an emptied provider from a paper without marks.
    EXPECT_TRUE(after.dyeWordPinLoaded);
    EXPECT_TRUE(after.review.isEmpty());
    EXPECT_EQ(after.speedLevel, 0);
    // The two counters keep their values, so a later increase still differs from what a listener
    // last saw. The completeness is left alone too, unlike the speed band, which goes back to 0.
    EXPECT_EQ(after.triggerRefresh, before.triggerRefresh);
    EXPECT_EQ(after.topScoreUpdate, before.topScoreUpdate);
    EXPECT_EQ(after.completeness, before.completeness);
}

}  // namespace
