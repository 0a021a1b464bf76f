#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/delay_scheduler.h"
#include "framework/vodu_vodez.h"
#include "lib_audio_record/media_engine.h"
#include "lib_base/route/app_navigation.h"
#include "motion_wait.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/windows/practice/page/normal_exam/article_reading_record/article_reading_record_desktop_page.h"
#include "page/windows/practice/reading_record_detail_desktop_page_builder.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/installed_ui_presenter.h"
#include "support/normal_exam_services.h"
#include "support/route_test_pages.h"
#include "support/standin_run_fixture.h"
#include "utils/ffmpeg_utils.h"
#include "utils/test/train_engine.h"
#include "utils/toast_utils.h"
#include "wav_fixture.h"
#include "widget/progress_bar/basic_train_test_painters.h"
#include "widget/text/custom_text.h"

namespace {

const QString kScoreRecord = QStringLiteral("/nuvoPay/scores/baseCourse/modifyScore.do");
// Compared with the end of the addresses given to the players, and also used to count the requests
// that reach the server.
const QString kLightTrack = QStringLiteral("/content/zel/music/light.mp3");
// Longer than two rounds of the 1.3 s light track, so music under the end of the voice proves that
// the track was looped.
constexpr int kVoiceMs = 3000;

// The recorder of a free reading: a start that runs or fails, and a stop that leaves a real MP3
// of `voiceMs` of silence where the recording was asked for, as the engine's recorder does.
class VoiceEngine : public TrainEngine {
public:
    void startRecord(const QString& refText, const QString& savePath, int type) override {
        starts.push_back({refText, savePath, type});
    }
    // A start that is made to fail is logged too, so tests can count the tries. The flag is read
    // at the call, so a test may change it between two tries.
    QCoro::Task<bool> startRecordChecked(QString refText, QString savePath, int type) override {
        startRecord(refText, savePath, type);
        co_return !failStart;
    }
    // Counts the stop, then writes raw samples next to the path of the latest start, converts them
    // to an MP3 at that path and removes the raw file. Without an earlier start there is no path,
    // and only the count changes.
    QCoro::Task<EngineReply> stopRecord() override {
        ++stops;
        if (!starts.empty()) {
            const QString mp3 = starts.back().path;
            const QString pcm = mp3 + QStringLiteral(".voice.pcm");
            QFile file(pcm);
            if (file.open(QIODevice::WriteOnly)) {
                // Silence on purpose: any loudness found later in the mixed file must come from
                // the music.
                file.write(toneSamples(voiceMs, 0));
                file.close();
            }
            co_await FfmpegUtils::convertPcmToMp3(pcm, mp3, DelayScheduler::system());
            QFile::remove(pcm);
            QFile voice(mp3);
            if (voice.open(QIODevice::ReadOnly)) {
                // The bytes are kept before the caller resumes, because the mix later takes the
                // same path. Tests compare against them to tell a mixed file from an untouched
                // one.
                recorded = voice.readAll();
            }
        }
        co_return EngineReply();
    }
    QString getAudioOnlineUrl() const override { return QString(); }

    struct Start {
        QString text;
        QString path;
        int type;
    };
    // One entry for each try, failed ones included; stopRecord writes to the path of the last.
    std::vector<Start> starts;
    int stops = 0;
    bool failStart = false;
    int voiceMs = kVoiceMs;
    QByteArray recorded;
};

// A two-paragraph passage of the reading page.
ArticleParagraphs passage() {
    // Builds one line from pairs of a character and its pinyin; punctuation has an empty pinyin.
    const auto line = [](std::vector<std::pair<const char*, const char*>> marks) {
        DyeWordPinList pins;
        for (const auto& [word, pinyin] : marks) {
            pins.push_back(std::make_shared<DyeWordPin>(
                DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QString::fromUtf8(pinyin))));
        }
        return LineContentEntity::wordPins(std::move(pins));
    };
    // The first paragraph has one line of 5 pins, the second has two lines of 4 and 6, so both
    // single-line and multi-line paragraphs are covered.
    return {{line({{"春", "chūn"}, {"天", "tiān"}, {"来", "lái"}, {"了", "le"}, {"。", ""}})},
            {line({{"花", "huā"}, {"开", "kāi"}, {"了", "le"}, {"，", ""}}), line({{"小", "xiǎo"},
                                                                                   {"鸟", "niǎo"},
                                                                                   {"在", "zài"},
                                                                                   {"唱", "chàng"},
                                                                                   {"歌", "gē"},
                                                                                   {"。", ""}})}};
}

ArticleReadingRecordDesktopPageArgs readingArgs() {
    ArticleReadingRecordDesktopPageArgs args;
    args.paragraph = passage();
    // Covers only the first four characters of the passage and writes the tones as digits, so it
    // cannot be confused with text taken from the paragraphs when the recorder's input is checked.
    args.testString = QStringLiteral("春(chun1)天(tian1)来(lai2)了(le5)");
    args.title = QStringLiteral("春天");
    args.courseId = QStringLiteral("QSEH1511");
    args.contentId = QStringLiteral("c-7");
    // This index and the two ids above are expected again in the posted score record.
    args.contentIndex = 4;
    args.learnType = QStringLiteral("2");
    return args;
}

// The whole length of an audio file or address as decoded, in ms, and the loudness of its last
// `tailMs`.
struct Decoded {
    qint64 lengthMs = 0;
    double tailRms = 0;
};
Decoded decode(const QString& file, int tailMs) {
    QProcess ffmpeg;
    // Asks ffmpeg for mono 16-bit samples at 16 kHz on its standard output. That makes 16 samples
    // a millisecond, so 3000 ms come to 48000 samples or 96000 bytes.
    ffmpeg.start(
        FfmpegUtils::program(),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file,
         QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ac"), QStringLiteral("1"),
         QStringLiteral("-ar"), QStringLiteral("16000"), QStringLiteral("-")});
    // When ffmpeg gives no output, the length and the loudness are both 0, and a check for a
    // minimum length fails.
    ffmpeg.waitForFinished(20000);
    const QByteArray pcm = ffmpeg.readAllStandardOutput();
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    // For a tail of 800 ms this takes the last 12800 samples; a shorter file is measured as a
    // whole.
    const qsizetype tail = qMin<qsizetype>(count, tailMs * 16);
    double sum = 0;
    for (qsizetype i = count - tail; i < count; ++i) {
        sum += double(samples[i]) * samples[i];
    }
    // The loudness is the root mean square of the tail. An empty tail gives 0 and avoids a
    // division by zero.
    return {count / 16, tail ? std::sqrt(sum / double(tail)) : 0};
}

}  // namespace

// The page pushed on a tab of a shown window, over the stand-in's music list, storage and
// score service, with fake players on a hand-driven clock and the recorder above.
class ArticleReadingRecordPageTest : public StandinRunTest {
protected:
    ArticleReadingRecordPageTest() : StandinRunTest(kRunUserId, QStringLiteral("zeltest")) {}

    void SetUp() override {
        StandinRunTest::SetUp();
        // The fixture and the provider share the engine, so a test can still read its starts and
        // stops after the page has gone.
        test().setEngine(engine);
        ArticleReadingTestSteps steps;
        steps.showSpeechError = [this](std::function<void()>, std::function<void()>) {
            ++speechErrors;
        };
        test().setSteps(steps);
        // The listener is the context of this connection, so the connection ends when the
        // fixture's member is destroyed and the lambda cannot outlive what it captures.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &listener,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
        host = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key});
        tab = showExamTestTab(key, window.page);
        ones().clearPageNames();
        // Builds the real page, but with the fixture's fake players and clock.
        ArticleReadingRecordDesktopPageBuilder::set(
            [this](const ArticleReadingRecordDesktopPageArgs& args) -> QWidget* {
                return new ArticleReadingRecordDesktopPage(args, testNormalExamServices(),
                                                           media.environment());
            });
        // The detail page is replaced by an empty widget, and its arguments are kept to be checked
        // after a save.
        ReadingRecordDetailDesktopPageBuilder::set(
            [this](const ReadingRecordDetailDesktopPageArgs& args) -> QWidget* {
                details.push_back(args);
                return new QWidget;
            });
    }

    void TearDown() override {
        // Running tasks end before the widgets they may use are deleted. Deleting the tab closes
        // the page, which can start work of its own, such as stopping a recorder, so a second wait
        // follows below.
        settle();
        window.dismissAll();
        delete tab;
        releaseClosedRoutes();
        settle();
        host.reset();
        // Both builders hold lambdas that capture this fixture, so they must not stay set after
        // it.
        ArticleReadingRecordDesktopPageBuilder::set({});
        ReadingRecordDetailDesktopPageBuilder::set({});
    }

    static ArticleReadingTestProvider& test() {
        return globalProvider().readNotifier(articleReadingTestProvider);
    }

    // Opens the page and waits for its music list and its set-up.
    _ArticleReadingRecordDesktopPageState& open(
        ArticleReadingRecordDesktopPageArgs args = readingArgs()) {
        ones().to(ArticleReadingRecordDesktopPageBuilder::pageOf(
            std::move(args), QStringLiteral("ArticleReadingRecordDesktopPage")));
        settle();
        // This finds the first page in the whole window, so an earlier page has to be released
        // before another is opened. The returned reference is good only while the page's route is
        // alive.
        auto* page = window.window.findChild<_ArticleReadingRecordDesktopPageState*>();
        EXPECT_TRUE(page);
        return *page;
    }

    // Every task ends and the event loop is quiet; requests and ffmpeg run on real time.
    void settle() {
        // A failed assertion here leaves settle alone, not the calling test, which then goes on
        // with its next line.
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 30000));
        // Handling one event can post another, so a single turn may not be enough.
        for (int turn = 0; turn < 3; ++turn) {
            window.settleShows();
            QCoreApplication::processEvents();
        }
    }
    // The event loop turns without waiting for the tasks: the count-in waits on the clock.
    void turnEvents() {
        // Calling settle during the count-in would wait the full 30 s and fail, since nothing
        // moves the fake clock meanwhile.
        for (int turn = 0; turn < 3; ++turn) {
            window.settleShows();
            QCoreApplication::processEvents();
        }
    }
    // Moves the fake clock first and then lets the widgets react to what came due.
    void advance(qint64 ms) {
        advanceAndSettle(media.scheduler, ms);
        turnEvents();
    }

    // The count-in, then the start and the music on the next turn.
    void recordFor(_ArticleReadingRecordDesktopPageState& page) {
        // Ends with the recorder running, or with the page idle again when the start failed;
        // callers check which of the two they got.
        page.tapRecordButton();
        advance(_ArticleReadingRecordDesktopPageState::kPrepareMs);
        settle();
    }

    static QString textOf(const QWidget& root, const char* name) {
        const auto* view = root.findChild<TextView*>(QString::fromLatin1(name));
        // The marker keeps a missing view apart from a view whose text is empty.
        return view ? view->span().text : QStringLiteral("<none>");
    }
    static QStringList bubbleTexts(const QWidget& root) {
        QStringList texts;
        for (const TextView* view :
             root.findChildren<TextView*>(QStringLiteral("hintBubbleText"))) {
            // Asks whether the bubble would show if the root did, so bubbles hidden inside the
            // page are left out whatever the state of the window.
            if (view->isVisibleTo(&root)) {
                texts << view->span().text;
            }
        }
        return texts;
    }
    qsizetype requestCount(const QString& path) const { return server->requests(path).size(); }
    // Uses the paper id of this moment. Leaving the page brings in a new paper, so the key has to
    // be taken while the page is still open.
    QString recordingKey() const {
        return QStringLiteral("zeltest/test_org_bc/") + test().state().aiPaper->id +
               QStringLiteral("_article.mp3");
    }

    void grab(const QString& name) {
        // Because of this wait, a picture cannot be taken during the count-in.
        settle();
        EXPECT_TRUE(saveControlGrab(window.window, name));
    }

    // Its players are reached by index: 0 plays the music under a recording, 1 plays the trial
    // from the music list and 2 plays the finished recording. Creating them in another order would
    // break the checks.
    FakeMediaSetup media;
    std::shared_ptr<VoiceEngine> engine = std::make_shared<VoiceEngine>();
    QObject listener;
    QStringList toasts;
    int speechErrors = 0;
    OverlayWindow window{QSize(1229, 768)};
    InstalledOverlayPresenter presenter;
    NavigatorKey key;
    std::unique_ptr<FakeMainTabHost> host;
    // Held as a plain pointer and deleted by hand in TearDown, before the host is reset.
    NavigatorWrapper* tab = nullptr;
    // One entry for each detail page opened; it stays empty when a save is refused.
    std::vector<ReadingRecordDetailDesktopPageArgs> details;
};

TEST_F(ArticleReadingRecordPageTest, TheMusicListKeepsOnlyNamedWebTracksAfterTheNoMusicEntry) {
    _ArticleReadingRecordDesktopPageState& page = open();
    const std::vector<_Bgm>& list = page.bgmList();
    // The entry for no music comes first and has an empty address, so index 0 means that nothing
    // is played or mixed.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].musicName, QStringLiteral("无背景音乐"));
    EXPECT_TRUE(list[0].audioUrl.isEmpty());
    EXPECT_EQ(list[1].musicName, QStringLiteral("轻音乐"));
    EXPECT_TRUE(list[1].audioUrl.endsWith(kLightTrack));
    EXPECT_TRUE(list[1].audioUrl.startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_EQ(list[2].musicName, QStringLiteral("钢琴曲"));
    EXPECT_EQ(textOf(page, "bgmName"), QStringLiteral("背景音乐"));
    // The page set the test engine up for a passage.
    EXPECT_EQ(test().state().textType, 2);
    EXPECT_FALSE(test().state().aiPaper->id.isEmpty());

    // The kept counts leave out the no-music entry, so a missing answer gives 0. A number still
    // counts as a name. Relative addresses and ffmpeg's "concat:" form, which would join local
    // files, are dropped, because a chosen address is later read by ffmpeg.
    const struct {
        const char* name;
        std::optional<JsonValue> answer;
        size_t kept;
    } answers[] = {
        {"no answer", std::nullopt, 0},
        {"not a list", JsonValue(nlohmann::ordered_json{{"musicName", "x"}}), 0},
        {"numbers as names",
         JsonValue(nlohmann::ordered_json::array(
             {{{"musicName", 7}, {"audioUrl", "https://c.example/7.mp3"}}})),
         1},
        {"relative and concat addresses",
         JsonValue(nlohmann::ordered_json::array(
             {{{"musicName", "a"}, {"audioUrl", "music/a.mp3"}},
              {{"musicName", "b"}, {"audioUrl", "concat:/etc/passwd|/etc/hosts"}}})),
         0},
    };
    for (const auto& c : answers) {
        EXPECT_EQ(bgmEntriesOf(c.answer).size(), c.kept) << c.name;
    }
}

TEST_F(ArticleReadingRecordPageTest, TheCountInRunsOnceThenTheRecorderAndTheLoopedMusicStart) {
    _ArticleReadingRecordDesktopPageState& page = open();
    page.tapBgmControl();
    // Selecting a track in the open list does two things: it becomes the choice and starts a trial
    // on the second player.
    page._selectBgm(1);
    settle();
    EXPECT_TRUE(page.bgmTooltipController().isShown());
    EXPECT_EQ(page.previewBgmIndex(), 1);
    FakeMediaEngine& preview = *media.engines.at(1);
    ASSERT_EQ(preview.loads.size(), 1u);
    EXPECT_TRUE(preview.loads.back().location.endsWith(kLightTrack));
    EXPECT_TRUE(preview.isPlaying());
    EXPECT_FALSE(preview.looping) << "a trial plays once";
    // The list fades in on real time.
    EXPECT_TRUE(waitForStillApp());
    grab(QStringLiteral("article_reading_record_music_list"));

    page.tapRecordButton();
    // Only the events are turned here; the count-in has to stay where it is on the fake clock.
    turnEvents();
    EXPECT_TRUE(page.isPreparing());
    EXPECT_FALSE(page.bgmTooltipController().isShown()) << "the count-in closes the list";
    EXPECT_EQ(page.previewBgmIndex(), -1);
    EXPECT_FALSE(preview.isPlaying());
    EXPECT_EQ(bubbleTexts(page), QStringList{QStringLiteral("准备录音")});
    EXPECT_EQ(textOf(page, "recordLabel"), QStringLiteral("准备录音"));
    // Half of the 1500 ms count-in, so the ring should stand near 0.5.
    advance(750);
    const auto* ring = page.findChild<BasicTrainTestRing*>();
    ASSERT_TRUE(ring);
    EXPECT_NEAR(ring->painter().progress(), 0.5, 0.05);
    // Taps during the count-in must be ignored; the single start checked further down shows that
    // this tap did not begin a second one.
    page.tapRecordButton();
    page.tapBgmControl();
    // 750 and 749 make 1499 ms, one short of the end, so the recorder must not have started yet.
    advance(749);
    EXPECT_TRUE(engine->starts.empty()) << "the count-in lasts 1.5 s";
    EXPECT_FALSE(page.bgmTooltipController().isShown()) << "no music choice while busy";

    // The last millisecond completes the 1500.
    advance(1);
    settle();
    ASSERT_EQ(engine->starts.size(), 1u) << "one start for two taps";
    EXPECT_EQ(engine->starts[0].text, readingArgs().testString);
    EXPECT_EQ(engine->starts[0].type, 2);
    EXPECT_EQ(engine->starts[0].path,
              ArticleReadingTestProvider::recordingPathOf(test().state().aiPaper->id));
    EXPECT_TRUE(page.isRecording());
    EXPECT_EQ(page.recordPath(), engine->starts[0].path);
    EXPECT_TRUE(test().isRecording());
    EXPECT_EQ(bubbleTexts(page), QStringList{QStringLiteral("记得全部读完后，点击按钮停止录音")});
    EXPECT_EQ(textOf(page, "recordLabel"), QStringLiteral("点击停止录音"));
    FakeMediaEngine& music = *media.engines.at(0);
    // A single load shows that the trial never touched the player used under the recording.
    ASSERT_EQ(music.loads.size(), 1u);
    EXPECT_TRUE(music.loads.back().location.endsWith(kLightTrack));
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.looping);
    // The music plays at a quarter of full volume under the voice.
    EXPECT_DOUBLE_EQ(music.volume, 0.25);
    EXPECT_EQ(textOf(page, "bgmName"), QStringLiteral("轻音乐"));
    grab(QStringLiteral("article_reading_record_recording"));
}

TEST_F(ArticleReadingRecordPageTest, ARecorderThatCannotStartLeavesThePageIdleWithAMessage) {
    engine->failStart = true;
    _ArticleReadingRecordDesktopPageState& page = open();
    // With a track chosen, the check that no music plays has something to catch; without one it
    // would pass in any case.
    page._selectBgm(1);
    recordFor(page);
    ASSERT_EQ(engine->starts.size(), 1u);
    EXPECT_FALSE(page.isPreparing());
    EXPECT_FALSE(page.isRecording());
    // The path is optional and has no value until a recording has really started.
    EXPECT_FALSE(page.recordPath());
    EXPECT_FALSE(page.isBusy()) << "the music can be chosen again";
    EXPECT_FALSE(test().isRecording());
    EXPECT_FALSE(media.engines.at(0)->isPlaying()) << "no music without a recording";
    EXPECT_TRUE(toasts.contains(QStringLiteral("录音未能开始，请检查麦克风后重试")));
    EXPECT_EQ(bubbleTexts(page), QStringList{QStringLiteral("准备好后，点击开始录音")});
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("recordWidget")));

    // The same page and engine are used again, which shows that the failed try left nothing
    // locked.
    engine->failStart = false;
    recordFor(page);
    EXPECT_TRUE(page.isRecording()) << "a later try records";
}

TEST_F(ArticleReadingRecordPageTest, AReadingOverLoopedMusicIsMixedSavedAndItsDetailOpened) {
    _ArticleReadingRecordDesktopPageState& page = open();
    page._selectBgm(1);
    recordFor(page);
    ASSERT_TRUE(page.isRecording());
    // The same button stops a running recording. The wait after it covers the stop, the conversion
    // to MP3 and the mixing.
    page.tapRecordButton();
    settle();
    EXPECT_FALSE(page.isGenerating());
    EXPECT_FALSE(page.isRecording());
    ASSERT_TRUE(page.recordPath());
    const QString recording = *page.recordPath();
    EXPECT_FALSE(media.engines.at(0)->isPlaying()) << "the music stops with the recording";
    // Only a lower limit is checked, as ffmpeg may ask for the track more than once.
    EXPECT_GT(requestCount(kLightTrack), 0) << "ffmpeg read the track from the content host";
    // The mix ends up under the recording's own name, and no second file may be left beside it.
    EXPECT_FALSE(QFile::exists(QString(recording).replace(".mp3", "_mixed.mp3")));

    QFile mixedFile(recording);
    ASSERT_TRUE(mixedFile.open(QIODevice::ReadOnly));
    const QByteArray mixed = mixedFile.readAll();
    EXPECT_NE(mixed, engine->recorded) << "the mix replaced the voice";
    // The track lasts 1.3 s, so its rounds start at 0, 1.3 and 2.6 s. The last 800 ms of a 3 s
    // voice run from 2.2 to 3.0 s and would be silent if the track played once.
    const Decoded decoded = decode(recording, 800);
    // The limits allow 2900 to 3300 ms, since MP3 works in whole frames and adds padding.
    EXPECT_GE(decoded.lengthMs, kVoiceMs - 100) << "the mix covers the whole voice";
    EXPECT_LE(decoded.lengthMs, kVoiceMs + 300) << "and ends with it";
    EXPECT_GT(decoded.tailRms, 20) << "the 1.3 s track loops under the 3 s voice's end";

    // The result view with its player loaded with the mix.
    FakeMediaEngine& player = *media.engines.at(2);
    ASSERT_FALSE(player.loads.empty());
    EXPECT_EQ(player.loads.back().location, recording);
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("recordResultWidget")));
    EXPECT_TRUE(page.isBusy()) << "the music stays locked with a recording";
    page._toggleRecordPlayback();
    settle();
    // The fake player reports a length of 10 s whatever the file holds, so the slider runs to
    // 10000 and this position reads as 00:04.
    player.reachPosition(4000);
    settle();
    EXPECT_TRUE(page.isPlaying());
    EXPECT_EQ(textOf(page, "bgmName"), QStringLiteral("轻音乐"));
    const auto* slider = page.findChild<QSlider*>(QStringLiteral("recordPositionSlider"));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->maximum(), 10000);
    EXPECT_EQ(slider->value(), 4000);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("recordPosition"))->text(), "00:04");
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("recordLength"))->text(), "00:10");
    grab(QStringLiteral("article_reading_record_playback"));
    player.complete();
    settle();
    EXPECT_FALSE(page.isPlaying());
    EXPECT_EQ(player.seeks.back(), 0) << "the end goes back to the start";

    // The second call comes before the first save has had time to finish, so only a guard inside
    // the page can keep it to one request.
    page._saveRecording();
    page._saveRecording();
    settle();
    EXPECT_EQ(requestCount(kScoreRecord), 1) << "two taps, one save";
    // Reads the uploaded object back from storage, to compare it with the bytes read from disk
    // before the save.
    const PublicObject uploaded = fetchPublicObject(OssUtils::publicUrl(recordingKey()));
    ASSERT_EQ(uploaded.status, 200);
    EXPECT_EQ(uploaded.body, mixed) << "the mixed reading went up";
    const QJsonObject record = lastPostedBody(kScoreRecord);
    EXPECT_EQ(record["courseId"].toString(), QStringLiteral("QSEH1511"));
    EXPECT_EQ(record["contentId"].toString(), QStringLiteral("c-7"));
    EXPECT_EQ(record["contentIndex"].toInt(), 4);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].aiPaper.id, test().state().aiPaper->id);
    // Taken from the player's 10 s and not from the 3 s file, which shows where the value comes
    // from.
    EXPECT_EQ(details[0].aiPaper.topicSpeakSec, 10) << "the player's length in seconds";
    EXPECT_EQ(details[0].aiPaper.roomType, 2);
    EXPECT_EQ(details[0].paragraph.size(), passage().size());
    EXPECT_FALSE(page.isSaving());
}

TEST_F(ArticleReadingRecordPageTest, WithoutMusicTheVoiceAloneIsSaved) {
    _ArticleReadingRecordDesktopPageState& page = open();
    recordFor(page);
    // The player exists even without music; it just never gets a track to load.
    EXPECT_TRUE(media.engines.at(0)->loads.empty()) << "no music plays";
    page.tapRecordButton();
    settle();
    ASSERT_TRUE(page.recordPath());
    EXPECT_EQ(requestCount(kLightTrack), 0);
    QFile file(*page.recordPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Equal bytes show that the file was neither mixed nor encoded again.
    EXPECT_EQ(file.readAll(), engine->recorded) << "nothing was mixed in";
    page._saveRecording();
    settle();
    const PublicObject uploaded = fetchPublicObject(OssUtils::publicUrl(recordingKey()));
    ASSERT_EQ(uploaded.status, 200);
    EXPECT_EQ(uploaded.body, engine->recorded);
    EXPECT_EQ(details.size(), 1u);
}

TEST_F(ArticleReadingRecordPageTest, ARefusedOrImpossibleSaveKeepsTheRecordingOnThePage) {
    // A failed upload shows a message; a course id that is missing or empty stops the save without
    // one. In none of the cases may a score record be posted.
    const struct {
        const char* name;
        std::optional<QString> courseId;
        bool uploadFails;
        int posts;
        const char* toast;
    } cases[] = {
        {"upload fails", QStringLiteral("QSEH1511"), true, 0, "保存失败，请重试"},
        {"no course", std::nullopt, false, 0, nullptr},
        {"empty course", QString(), false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server->reset());
        // Messages pile up in the fixture, so those of the previous case are dropped.
        toasts.clear();
        ArticleReadingRecordDesktopPageArgs args = readingArgs();
        args.courseId = c.courseId;
        _ArticleReadingRecordDesktopPageState& page = open(args);
        recordFor(page);
        page.tapRecordButton();
        settle();
        if (c.uploadFails) {
            // The path contains the id of the current paper, so the failure can be set up only
            // after the page is open, and has to be in place before the save.
            ASSERT_TRUE(server->script(
                StandinServer::Script(QStringLiteral("/zeltest/") + recordingKey()).status(500)));
        }
        page._saveRecording();
        settle();
        EXPECT_EQ(requestCount(kScoreRecord), c.posts) << "no record without its recording";
        EXPECT_TRUE(details.empty());
        // Only whether the case names a message matters here; the text looked for is the same in
        // each case.
        EXPECT_EQ(toasts.contains(QStringLiteral("保存失败，请重试")), c.toast != nullptr);
        // The path and the file both survive a save that did not go through, so the reading is not
        // lost.
        EXPECT_TRUE(page.recordPath());
        EXPECT_TRUE(QFile::exists(*page.recordPath()));
        EXPECT_FALSE(page.isSaving());
        // Closes and releases this page, so that the next round's open cannot find it in the
        // window.
        ones().back();
        settle();
        releaseClosedRoutes();
        settle();
    }
}

TEST_F(ArticleReadingRecordPageTest, RecordingAgainFreesTheMusicChoiceAndKeepsIt) {
    _ArticleReadingRecordDesktopPageState& page = open();
    page._selectBgm(2);
    // Closes the list, and with it the trial, before the recording begins.
    page.bgmTooltipController().hideTip();
    settle();
    recordFor(page);
    page.tapRecordButton();
    settle();
    // A finished recording keeps the music locked until it is given up, because the music is
    // already mixed into it.
    ASSERT_TRUE(page.isBusy());
    page._restartRecording();
    settle();
    EXPECT_FALSE(page.isBusy());
    // Only the recording is dropped on a restart; the chosen index stays at 2.
    EXPECT_EQ(page.selectedBgmIndex(), 2);
    EXPECT_EQ(textOf(page, "bgmName"), QStringLiteral("钢琴曲"));
    EXPECT_EQ(bubbleTexts(page), QStringList{QStringLiteral("准备好后，点击开始录音")});

    // A second tap on the track being tried ends the trial and keeps the choice.
    page.tapBgmControl();
    page._selectBgm(1);
    settle();
    page._selectBgm(1);
    settle();
    // -1 means that no track is being tried; the choice is held apart and stays at 1.
    EXPECT_EQ(page.previewBgmIndex(), -1);
    EXPECT_EQ(page.selectedBgmIndex(), 1);
    EXPECT_FALSE(media.engines.at(1)->isPlaying());
    // Starts another trial, so that closing the list has one to end.
    page._selectBgm(2);
    settle();
    page.bgmTooltipController().hideTip();
    // The list fades out on real time.
    EXPECT_TRUE(waitForStillApp());
    settle();
    EXPECT_EQ(page.previewBgmIndex(), -1) << "closing the list ends the trial";
    EXPECT_FALSE(media.engines.at(1)->isPlaying());
}

TEST_F(ArticleReadingRecordPageTest, LeavingWhileRecordingStopsTheRecorderAndDropsThePaper) {
    _ArticleReadingRecordDesktopPageState& page = open();
    recordFor(page);
    ASSERT_TRUE(page.isRecording());
    // Copied now, as the state holds another paper once the page has closed.
    const QString paper = test().state().aiPaper->id;
    ones().back();
    settle();
    releaseClosedRoutes();
    settle();
    // From here on only the engine and the provider are read, since the page itself has been
    // released.
    EXPECT_EQ(engine->stops, 1);
    EXPECT_FALSE(test().isRecording());
    EXPECT_NE(test().state().aiPaper->id, paper);
}

TEST_F(ArticleReadingRecordPageTest,
       TheTappedControlsDriveTheRecordingAndTheMusicListOnlyOpensIdle) {
    ControlsTapper tapper;
    _ArticleReadingRecordDesktopPageState& page = open();
    // Looks the control up anew at each use, because the recording view and the result view
    // replace each other and an older pointer could be stale. A missing control is reported with
    // its name.
    const auto control = [&page](const char* name) {
        auto* found = page.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    };
    tapper.tap(control("bgmControl"));
    settle();
    EXPECT_TRUE(page.bgmTooltipController().isShown());
    // The rows of the list are searched from the window and not from the page.
    auto* row = page.window()->findChild<QWidget*>(QStringLiteral("bgmRow2"));
    ASSERT_TRUE(row);
    tapper.tap(row);
    settle();
    EXPECT_EQ(page.selectedBgmIndex(), 2);
    EXPECT_EQ(page.previewBgmIndex(), 2);
    tapper.tap(page.window()->findChild<QWidget*>(QStringLiteral("bgmConfirm")));
    // The list fades out in real time, so the checks wait for the movement to end.
    EXPECT_TRUE(waitForStillApp());
    settle();
    EXPECT_FALSE(page.bgmTooltipController().isShown());
    EXPECT_EQ(page.previewBgmIndex(), -1);

    tapper.tap(control("recordButton"));
    // The count-in is waiting on the fake clock here, so only events are turned until advance
    // moves it on.
    turnEvents();
    EXPECT_TRUE(page.isPreparing());
    tapper.tap(control("bgmControl"));
    turnEvents();
    EXPECT_FALSE(page.bgmTooltipController().isShown()) << "locked while busy";
    advance(_ArticleReadingRecordDesktopPageState::kPrepareMs);
    settle();
    ASSERT_TRUE(page.isRecording());
    tapper.tap(control("recordButton"));
    settle();
    ASSERT_TRUE(page.findChild<QWidget*>(QStringLiteral("recordResultWidget")));
    // Giving up the result clears the path and brings the recording view back.
    tapper.tap(control("restartRecording"));
    settle();
    EXPECT_FALSE(page.recordPath());
    EXPECT_TRUE(page.findChild<QWidget*>(QStringLiteral("recordWidget")));
}
