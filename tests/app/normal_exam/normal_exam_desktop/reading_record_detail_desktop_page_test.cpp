/*
 * Opens the detail page of a reading record against a fake media engine and checks which audio it
 * loads, how its button, slider and time text follow the player, and what is left when the title
 * or the audio is missing. The page loads its source while open() runs, so a script for the engine
 * has to be set before that call. After it, a test takes the newest engine from media_ and plays
 * both sides: it taps or drags on the page and reports positions or the end through the engine.
 * media_ outlives the single page, so its script stays in force until it is replaced.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSlider>
#include <QTest>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/line_content_entity.h"
#include "page/windows/practice/page/normal_exam/record_detail/reading_record_detail_desktop_page.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/exam_home_fixture.h"
#include "support/normal_exam_services.h"
#include "support/standin_paths.h"
#include "utils/ai_paper_utils.h"
#include "utils/file_utils.h"
#include "widget/text/article_widget.h"

namespace {

// The record counts in whole seconds while the slider counts in milliseconds: 75 here becomes a
// slider maximum of 75000 when the player reports no length.
AiPaper readingRecord(const QString& id, int64_t seconds) {
    AiPaper record;
    record.id = id;
    record.urlPath = kBaseCourseUploadFolder;
    record.subIndex = 2;
    record.articleTitle = QStringLiteral("海滨仲夏夜");
    record.duration = seconds;
    return record;
}

ArticleParagraphs passage() {
    const QString text = QStringLiteral(
        "夕(xī)阳(yáng)落(luò)山(shān)不(bù)久(jiǔ)，西(xī)方(fāng)的(de)天(tiān)空(kōng)"
        "还(hái)燃(rán)烧(shāo)着(zhe)一(yí)片(piàn)橘(jú)红(hóng)色(sè)的(de)晚(wǎn)霞(xiá)。#*"
        "大(dà)海(hǎi)也(yě)被(bèi)这(zhè)霞(xiá)光(guāng)染(rǎn)成(chéng)了(le)红(hóng)色(sè)。");
    return AiPaperUtils::getArticleParagraphsByRawString(text);
}

class ReadingRecordDetailDesktopPageTest : public ExamHomeStandinTest {
protected:
    // The local paths are set up after the base fixture and before a test body asks FileUtils for
    // the recordings folder.
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        FileUtils::initFileLocalPath();
    }
    void TearDown() override {
        // The page was built on window.page, which comes from the base fixture, so it is destroyed
        // first, while that window still stands.
        page_.reset();
        ExamHomeStandinTest::TearDown();
    }

    // The reference is good until page_ is reset or replaced. The new page is built before the
    // assignment drops the old one, so a test that opens several resets page_ in between to keep
    // two from sharing the window.
    ReadingRecordDetailDesktopPage& open(const AiPaper& record) {
        page_ = std::make_unique<ReadingRecordDetailDesktopPage>(
            ReadingRecordDetailDesktopPageArgs{record, passage()}, testNormalExamServices(),
            media_.environment(), window.page);
        page_->setGeometry(window.page->rect());
        page_->show();
        window.settleShows();
        waitForTasks();
        // Runs last so that events posted by tasks that have just ended are delivered too, and the
        // caller can check the page at once.
        QCoreApplication::processEvents();
        return *page_;
    }

    // Folder and id are joined without a separator, so recordingsRoot() has to end in one. The
    // three bytes are no real audio, as the fake engine stands in for decoding. They are flushed
    // when the QFile is destroyed on return.
    static QString writeLocalRecording(const QString& id) {
        QDir().mkpath(FileUtils::recordingsRoot());
        const QString path = FileUtils::recordingsRoot() + id + ".mp3";
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("mp3");
        return path;
    }

    // Declared before page_, which uses its environment, because members are destroyed in reverse
    // order.
    FakeMediaSetup media_;
    ControlsTapper tapper_;
    std::unique_ptr<ReadingRecordDetailDesktopPage> page_;
};

TEST_F(ReadingRecordDetailDesktopPageTest, TheLocalFileIsPlayedWhileItIsThereElseTheUpload) {
    const struct {
        const char* name;
        bool local;
    } cases[] = {{"local file", true}, {"removed file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("123_") + (c.local ? "local" : "gone");
        const QString path = writeLocalRecording(id);
        if (!c.local) {
            // Writing the file and then removing it leaves the folder in place, so the missing
            // file is the one difference between the cases.
            QFile::remove(path);
        }
        ReadingRecordDetailDesktopPage& page = open(readingRecord(id, 30));
        FakeMediaEngine* engine = media_.engines.last();
        ASSERT_NE(engine, nullptr);
        ASSERT_EQ(engine->loads.size(), 1u);
        // The id is part of both names: 123_local is looked for as 123_local.mp3 in the recordings
        // folder, while 123_gone falls back to 123_gone_article.mp3 in the upload folder.
        const MediaSource expected =
            c.local ? MediaSource{MediaSource::Kind::file, path}
                    : MediaSource{MediaSource::Kind::url,
                                  kBaseCourseUploadFolder + id + "_article.mp3"};
        EXPECT_EQ(engine->loads.front(), expected);
        // The upload address stays the same in both cases, even when the local file is the one
        // loaded.
        EXPECT_EQ(page.networkAudioUrl(), kBaseCourseUploadFolder + id + "_article.mp3");
        // Nothing plays until the learner asks.
        EXPECT_FALSE(engine->calls.contains(QStringLiteral("play")));
        QFile::remove(path);
        page_.reset();
    }
}

TEST_F(ReadingRecordDetailDesktopPageTest, ThePlayButtonAndSliderFollowThePlayer) {
    media_.engines.script = [](FakeMediaEngine& engine) { engine.reportDurationOnLoad = false; };
    ReadingRecordDetailDesktopPage& page = open(readingRecord(QStringLiteral("123_play"), 0));
    FakeMediaEngine* engine = media_.engines.last();
    ASSERT_NE(engine, nullptr);
    // No length known yet and a record of 0 s: 00:00 and a slider of at least 1 ms.
    EXPECT_EQ(page.totalText(), QStringLiteral("00:00"));
    EXPECT_EQ(page.slider()->maximum(), 1);
    EXPECT_EQ(page.titleText(), QStringLiteral("海滨仲夏夜"));
    EXPECT_FALSE(page.findChildren<ArticleWidget*>().isEmpty());
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("reading_record_detail_desktop")));

    tapper_.tap(page.playButton());
    EXPECT_TRUE(engine->isPlaying());
    engine->reachPosition(3000);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.slider()->value(), 1);  // clamped to the maximum

    tapper_.tap(page.playButton());
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(engine->calls.filter(QStringLiteral("pause")).size(), 1);

    // The button shows pause while playing and play again at the end of the audio.
    const QImage idle = page.playButton()->grab().toImage();
    tapper_.tap(page.playButton());
    ASSERT_TRUE(engine->isPlaying());
    // The idle picture was taken while paused, so it shows the play look: the playing button must
    // differ from it and the finished one must match it pixel for pixel.
    EXPECT_NE(page.playButton()->grab().toImage(), idle);
    engine->complete();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.playButton()->grab().toImage(), idle);

    // Dragging along a known length seeks there; the player's own moves do not seek.
    page_.reset();
    media_.engines.script = [](FakeMediaEngine& next) { next.durationOnLoad = 10000; };
    ReadingRecordDetailDesktopPage& known = open(readingRecord(QStringLiteral("123_seek"), 0));
    FakeMediaEngine* seeking = media_.engines.last();
    ASSERT_EQ(known.slider()->maximum(), 10000);
    EXPECT_EQ(known.totalText(), QStringLiteral("00:10"));
    seeking->reachPosition(2500);
    QCoreApplication::processEvents();
    EXPECT_EQ(known.slider()->value(), 2500);
    // If a reported position were taken for a drag, the player would be sent back to where it
    // already is on every report.
    EXPECT_TRUE(seeking->seeks.empty());
    // Pressing, moving and releasing through the slider's own API sends the signals of a real
    // drag. The three steps together must end in a single seek.
    known.slider()->setSliderDown(true);
    known.slider()->setSliderPosition(4000);
    known.slider()->setSliderDown(false);
    ASSERT_EQ(seeking->seeks.size(), 1u);
    EXPECT_EQ(seeking->seeks.back(), 4000);
}

TEST_F(ReadingRecordDetailDesktopPageTest, TheLengthIsTheRecordsUntilThePlayerKnowsIt) {
    // Where reported is false, audioMs plays no part and 75 s gives 01:15. 3723000 ms is 1 h 2 min
    // 3 s: the text drops the hour and reads 02:03, but the slider keeps the full length. 65400 ms
    // is cut to whole seconds, 01:05.
    const struct {
        int64_t recordSeconds;
        qint64 audioMs;
        bool reported;
        const char* total;
        int maximum;
    } cases[] = {
        {75, 0, false, "01:15", 75000},
        {75, 3723000, true, "02:03", 3723000},  // minutes within the hour
        {0, 65400, true, "01:05", 65400},
    };
    for (const auto& c : cases) {
        // The case is captured by value because the script stays in media_ after this round of the
        // loop.
        media_.engines.script = [c](FakeMediaEngine& engine) {
            engine.reportDurationOnLoad = c.reported;
            engine.durationOnLoad = c.audioMs;
        };
        ReadingRecordDetailDesktopPage& page =
            open(readingRecord(QStringLiteral("123_len"), c.recordSeconds));
        EXPECT_EQ(page.totalText(), QString::fromLatin1(c.total)) << c.total;
        EXPECT_EQ(page.slider()->maximum(), c.maximum) << c.total;
        page_.reset();
    }
}

TEST_F(ReadingRecordDetailDesktopPageTest, ARecordWithoutATitleAndAnUnloadableSourceStillShows) {
    media_.engines.script = [](FakeMediaEngine& engine) {
        engine.loadMode = FakeMediaEngine::LoadMode::fail;
    };
    AiPaper record = readingRecord(QStringLiteral("123_broken"), 12);
    // With no title the page falls back to its own wording, and with no loadable audio the length
    // still comes from the record, 12 s.
    record.articleTitle = std::nullopt;
    ReadingRecordDetailDesktopPage& page = open(record);
    EXPECT_EQ(page.titleText(), QStringLiteral("朗读录音"));
    EXPECT_EQ(page.totalText(), QStringLiteral("00:12"));
    EXPECT_FALSE(page.findChildren<ArticleWidget*>().isEmpty());
}

}  // namespace
