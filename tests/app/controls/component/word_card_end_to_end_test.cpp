/*
 * Takes one word card from unmarked to scored with a recorded WAV, a local HTTP server for content
 * and the fixture's speech channel. The settings must point at the server before the card is
 * built, because the reading's address is checked against that base. Two taps on the record button
 * bracket the delivery of the input, and then the card is polled until its marks change. Marks,
 * pin, toasts and finally the pixels of the drawn buttons are checked on that same card.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include "controls/component/compare_standin_speech.h"
#include "framework/service_settings.h"
#include "lib_base/swiper/card_swiper.h"
#include "motion_wait.h"
#include "standin_server.h"
#include "support/controls_grab.h"
#include "support/test_app_context.h"
#include "widget/audio_player/compare/compare_audio_desktop_player1.h"
#include "widget/bottom_sheet/bottom_word_sheet.h"

namespace {

// A word card read aloud from a spoken WAV, evaluated by the wrapper and the engine stand-in
// through the host's speech channel: the card shows the marks of that reading.
using WordCardEndToEnd = CompareStandinSpeech;

TEST_F(WordCardEndToEnd, AReadingScoredByTheEngineMarksTheCard) {
    ASSERT_TRUE(prepare(QStringLiteral("ni3 hao3"), QStringLiteral("cards/u_1.wav")))
        << "espeak-ng or sox failed";
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.contentBase = server.baseUrl().toString();
    TestAppContext::current().useSettings(settings);

    auto pin = std::make_shared<DyeWordPin>();
    // The two syllables split by the comma give the card two marks, one triple each. The test
    // keeps its own reference to the pin so it can look at it again after scoring.
    pin->word = QStringLiteral("你好");
    pin->pinyin = QStringLiteral("nǐ,hǎo");
    WordCardContentFields fields;
    fields.words = std::make_shared<DyeWordPinList>(DyeWordPinList{pin});
    CardSwiperController controller;
    // The controller is declared before the row that holds its address, so it is destroyed after
    // the row.
    std::unique_ptr<BottomWordCardContent> row(
        buildBottomWordCardContent(std::move(fields), &controller, services));
    row->resize(500, 600);
    row->show();
    WordCardWidget* card = row->currentCard();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->pinDyeList(), (QStringList{"444", "444"})) << "no marks before a reading";
    CompareAudioDesktopPlayer1* player = card->comparePlayer();
    ASSERT_NE(player, nullptr) << "the shown card is the active one";

    // The standard reading is the content host's file of the word's numbered pinyin.
    EXPECT_EQ(player->correctAudioUrl(), settings.contentBase + "zeltest/v5/new/ni3hao3.mp3");
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> standard(
        network.get(QNetworkRequest(QUrl(player->correctAudioUrl()))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return standard->isFinished(); }, 10000));
    EXPECT_EQ(standard->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
        << standard->errorString().toStdString() << " " << player->correctAudioUrl().toStdString();
    EXPECT_GT(standard->readAll().size(), 1000) << "the stand-in serves the made reading";

    player->tapRecord();
    ASSERT_TRUE(QTest::qWaitFor([player] { return player->isRecording(); }, 5000))
        << toasts.join('|').toStdString();
    // The second tap waits until the whole input has been read; stopping earlier would cut the
    // reading short.
    ASSERT_TRUE(QTest::qWaitFor([this] { return recorderInput->delivered(); }, inputDeadlineMs()))
        << "the input was not read to its end";
    player->tapRecord();
    // An empty list also ends this wait, since value(0) is then an empty string; the size check
    // below catches that case.
    ASSERT_TRUE(QTest::qWaitFor([card] { return card->pinDyeList().value(0) != "444"; }, 40000))
        << toasts.join('|').toStdString();

    const QStringList marks = card->pinDyeList();
    ASSERT_EQ(marks.size(), 2);
    for (const QString& triple : marks) {
        EXPECT_EQ(triple.size(), 3);
        // A 4 is what each part holds before a reading, so one left over means a part without a
        // result.
        EXPECT_FALSE(triple.contains(u'4')) << "every part was judged: " << triple.toStdString();
    }
    EXPECT_FALSE(pin->pinDye.has_value()) << "the new marks are not written into the pin";
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
    // The scored card shows its round buttons whole and in place: each circle is drawn from
    // the top to the bottom of its own box.
    EXPECT_TRUE(waitForStill(*row));
    EXPECT_TRUE(saveControlGrab(*row, QStringLiteral("word_card_scored")));
    const QImage shown = row->grab().toImage();
    const QList<QWidget*> circles =
        row->currentCard()->findChildren<QWidget*>(QStringLiteral("unifiedAudioButton"));
    ASSERT_EQ(circles.size(), 2);
    for (const QWidget* circle : circles) {
        // Both samples lie three pixels inside an edge: in a box 40 high they are rows 3 and 36. A
        // light pixel at either one fails.
        for (const int y : {3, circle->height() - 4}) {
            const QPoint point = circle->mapTo(row.get(), QPoint(circle->width() / 2, y));
            EXPECT_LT(qGray(shown.pixel(point)), 230) << point.x() << "," << point.y();
        }
    }
}

}  // namespace
