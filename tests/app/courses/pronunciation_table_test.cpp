#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "framework/vodu_vodez.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/exam/pronunciation_table/pronunciation_table_provider.h"
#include "page/exam/pronunciation_table/widget/pinyin_popup.h"
#include "page/exam/pronunciation_table/widget/scrollable_table.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/pronunciation_holders.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"
#include "widget/user_info_popup.h"
#include "widget/video_player/desktop_video_players.h"

namespace {

using SizeExtension::sw;

// The process's provider container, the active heading back at "-" and the toasts shown.
class PronunciationTableTest : public ::testing::Test {
protected:
    PronunciationTableTest() {
        installProviderContainer();
        globalProvider().readNotifier(activePronunciationProvider).setState("-");
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toasts.append(entry.message); });
    }
    ~PronunciationTableTest() override { UserInfoPopup::hide(); }

    static QString active() { return globalProvider().read(activePronunciationProvider); }
    static int rowOf(const char* initial) {
        return int(pronunciationTableModel().initialTitles.indexOf(QString::fromUtf8(initial)));
    }
    static int columnOf(const char* final) {
        return int(pronunciationTableModel().finalTitles.indexOf(QString::fromUtf8(final)));
    }
    // Every video the player loads gets an engine of its own.
    size_t enginesMade() const { return media.engines.created.size(); }
    QString lastLoad() const {
        const FakeMediaEngine* engine = media.engines.last();
        return engine && !engine->loads.empty() ? engine->loads.back().location.section(u'/', -1)
                                                : QString();
    }

    FakeMediaSetup media;
    QStringList toasts;

private:
    QObject toastContext_;
};

TEST_F(PronunciationTableTest, TheModelHoldsTheFourHundredSyllablesSpelledByTheRules) {
    const PronunciationTableModel& model = pronunciationTableModel();
    ASSERT_EQ(model.finalTitles.size(), 34);
    ASSERT_EQ(model.initialTitles.size(), 22);
    EXPECT_EQ(model.finalTitles.at(32), QStringLiteral("ueng\n(ong)"));
    EXPECT_EQ(model.initialTitles.front(), QStringLiteral("---"));
    int total = 0;
    for (const QString& initial : model.initialTitles) {
        ASSERT_EQ(model.syllableMap.value(initial).size(), 34) << initial.toStdString();
        total += int(34 - model.syllableMap.value(initial).count(QString()));
    }
    EXPECT_EQ(total, 400);
    EXPECT_EQ(model.syllableTable, model.syllableMap);
    const struct {
        const char* initial;
        const char* final;
        const char* syllable;
    } cells[] = {
        {"b", "a", "ba"},      {"b", "o(uo)", "bo"},      {"b", "e", ""},
        {"b", "i", "bi"},      {"d", "o(uo)", "duo"},     {"d", "ueng\n(ong)", "dong"},
        {"d", "iou", "diu"},   {"d", "uei", "dui"},       {"d", "uen", "dun"},
        {"n", "ü", "nü"},      {"n", "üe", "nüe"},        {"l", "üe", "lüe"},
        {"j", "ü", "ju"},      {"j", "üe", "jue"},        {"q", "üan", "quan"},
        {"zh", "i", "zhi"},    {"sh", "ueng\n(ong)", ""}, {"---", "a", ""},
        {"---", "i", "yi"},    {"---", "u", "wu"},        {"---", "ü", "yu"},
        {"---", "iou", "you"}, {"---", "o(uo)", "wo"},    {"---", "ueng\n(ong)", "weng"},
        {"---", "er", "er"},   {"---", "üan", "yuan"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::string(c.initial) + " " + c.final);
        EXPECT_EQ(model.syllableMap.value(QString::fromUtf8(c.initial)).value(columnOf(c.final)),
                  QString::fromUtf8(c.syllable));
    }
    const struct {
        const char* initial;
        qsizetype filled;
    } rows[] = {{"---", 33}, {"j", 14}, {"q", 14}, {"x", 14}, {"f", 9}, {"l", 24}};
    for (const auto& r : rows) {
        EXPECT_EQ(34 - model.syllableMap.value(QString::fromUtf8(r.initial)).count(QString()),
                  r.filled)
            << r.initial;
    }
}

TEST_F(PronunciationTableTest, ThePopupOpensBelowOrAboveAndLeftOrRightAlignedByWhereTheCellIs) {
    const struct {
        qreal x;
        qreal y;  // design units
        qreal dx;
        qreal dy;
    } cases[] = {
        {720, 400, -187, -216},
        {100, 100, 0, 40},
        {700, 349, -187, 40},
        {699, 350, 0, -216},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ScrollableTable::popupOffset(QPoint(qRound(sw(c.x)), qRound(sw(c.y)))),
                  QPoint(qRound(sw(c.dx)), qRound(sw(c.dy))));
    }
}

TEST_F(PronunciationTableTest, TheDemonstrationVideosComeFromTheContentHost) {
    EXPECT_EQ(PinyinPopup::changeUToV(QStringLiteral("lüe")), QStringLiteral("lve"));
    EXPECT_TRUE(PinyinPopup::videoUrl(QStringLiteral("nü"), 3)
                    .startsWith(serviceSettings().contentBase + "zel/voice/compare/nv3.mp4"));

    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.contentBase = server.baseUrl().toString();
    TestAppContext::current().useSettings(settings);
    QNetworkAccessManager network;
    for (int tone = 1; tone <= 4; ++tone) {
        const QString address = PinyinPopup::videoUrl(QStringLiteral("nü"), tone);
        std::unique_ptr<QNetworkReply> reply(network.head(QNetworkRequest(QUrl(address))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        ASSERT_TRUE(finished.wait(5000)) << address.toStdString();
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
            << address.toStdString();
        EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                  QStringLiteral("video/mp4"));
    }
}

// The table filling a shown window, on fake media.
class ScrollableTableTest : public PronunciationTableTest {
protected:
    ScrollableTableTest() {
        window.resize(900, 560);
        table = new ScrollableTable(testPreferences(), &window, media.environment());
        table->setGeometry(window.rect());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~ScrollableTableTest() override { media.scheduler.advance(2000); }

    PinyinPopup* openPopup(const char* initial, const char* final) {
        tapper.tap(table->syllableCell(rowOf(initial), columnOf(final)));
        media.scheduler.advance(0);
        return UserInfoPopup::isShown() ? UserInfoPopup::panel()->findChild<PinyinPopup*>()
                                        : nullptr;
    }
    void startSwitch(PinyinPopup* popup, int tone) {
        appContext().tasks().start(popup->switchVideoWithDebounce(tone));
    }

    ControlsTapper tapper;
    QWidget window;
    ScrollableTable* table = nullptr;
};

TEST_F(ScrollableTableTest, HeaderAndFirstColumnFollowTheGridAndTheGridFollowsThem) {
    QScrollBar* header = table->headerScroll()->horizontalScrollBar();
    QScrollBar* gridX = table->gridHorizontalScroll()->horizontalScrollBar();
    QScrollBar* column = table->firstColumnScroll()->verticalScrollBar();
    QScrollBar* gridY = table->gridVerticalScroll()->verticalScrollBar();
    ASSERT_GT(gridX->maximum(), 0);
    ASSERT_GT(gridY->maximum(), 0);
    EXPECT_EQ(header->maximum(), gridX->maximum());
    EXPECT_EQ(column->maximum(), gridY->maximum());

    gridX->setValue(300);
    EXPECT_EQ(header->value(), 300);
    header->setValue(120);
    EXPECT_EQ(gridX->value(), 120);
    column->setValue(200);
    EXPECT_EQ(gridY->value(), 200);
    gridY->setValue(gridY->maximum());
    EXPECT_EQ(column->value(), column->maximum());
    EXPECT_EQ(table->initialCell(0)->mapTo(&window, QPoint()).y() + column->value(),
              table->syllableCell(0, 0)->mapTo(&window, QPoint()).y() + gridY->value())
        << "the rows stay level";
}

TEST_F(ScrollableTableTest, HeadingTapsMarkTheHeadingAndOpenItsTrainerExceptForNoInitial) {
    const qsizetype opened = ones().pageNames().size();
    tapper.tap(table->initialCell(0));
    EXPECT_EQ(active(), QStringLiteral("---"));
    EXPECT_TRUE(table->initialCell(0)->isActive());
    EXPECT_EQ(ones().pageNames().size(), opened) << "no page for the zero initial";

    tapper.tap(table->headerCell(columnOf("ueng\n(ong)")));
    EXPECT_EQ(active(), QStringLiteral("ueng(ong)"));
    EXPECT_TRUE(table->headerCell(columnOf("ueng\n(ong)"))->isActive());
    EXPECT_FALSE(table->initialCell(0)->isActive());
    ASSERT_FALSE(ones().pageNames().isEmpty());
    EXPECT_EQ(ones().pageNames().last(), QStringLiteral("PronunciationTrainDesktopPage"));

    tapper.tap(table->initialCell(rowOf("zh")));
    EXPECT_EQ(active(), QStringLiteral("zh"));
    EXPECT_TRUE(table->initialCell(rowOf("zh"))->isActive());
}

TEST_F(ScrollableTableTest, ASyllableOpensItsPopupWithTheFirstToneAndAnEmptyCellNothing) {
    tapper.tap(table->syllableCell(rowOf("b"), columnOf("e")));
    EXPECT_FALSE(UserInfoPopup::isShown());

    PinyinPopup* popup = openPopup("n", "ü");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->syllable(), QStringLiteral("nü"));
    EXPECT_EQ(popup->tone(), 1);
    EXPECT_TRUE(popup->player()->url().endsWith("/zel/voice/compare/nv1.mp4"))
        << popup->player()->url().toStdString();
    const QPoint cell = table->syllableCell(rowOf("n"), columnOf("ü"))->mapTo(&window, QPoint());
    EXPECT_EQ(UserInfoPopup::panel()->mapTo(&window, QPoint()), cell + QPoint(0, qRound(sw(40))));

    PinyinPopup* other = openPopup("zh", "i");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->syllable(), QStringLiteral("zhi"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChildren<PinyinPopup*>().size(), 1) << "one popup at a time";
}

TEST_F(ScrollableTableTest, ATabSwitchLoadsTheToneOnceAndTheGuardRefusesQuickSwitches) {
    PinyinPopup* popup = openPopup("n", "ü");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->player()->controller().isPlaying());
    EXPECT_EQ(enginesMade(), 1u);
    EXPECT_EQ(lastLoad(), QStringLiteral("nv1.mp4"));

    startSwitch(popup, 1);
    EXPECT_TRUE(toasts.isEmpty()) << "the selected tab does nothing";

    startSwitch(popup, 3);
    EXPECT_FALSE(popup->player()->controller().isPlaying()) << "paused before the switch";
    startSwitch(popup, 4);
    EXPECT_EQ(toasts, QStringList{"视频加载中，请勿频繁切换"}) << "refused while switching";
    media.scheduler.advance(150);
    EXPECT_EQ(popup->tone(), 3);
    media.scheduler.advance(600);
    EXPECT_EQ(enginesMade(), 2u);
    EXPECT_EQ(lastLoad(), QStringLiteral("nv3.mp4"));

    startSwitch(popup, 2);  // 750 ms after the accepted switch
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_EQ(popup->tone(), 3);
    media.scheduler.advance(300);
    startSwitch(popup, 5);
    media.scheduler.advance(1000);
    EXPECT_EQ(popup->tone(), 5);
    EXPECT_EQ(enginesMade(), 3u);
    EXPECT_EQ(lastLoad(), QStringLiteral("nv5.mp4"));
    EXPECT_EQ(popup->tabLabel(5)->styleSheet(), QStringLiteral("color: #2BC5D6;"));
}

TEST_F(ScrollableTableTest, AClosedPopupNeverReloadsAndLeavingThePageClosesThePopup) {
    PinyinPopup* popup = openPopup("n", "ü");
    ASSERT_NE(popup, nullptr);
    startSwitch(popup, 2);
    media.scheduler.advance(160);  // the reload timer is pending
    UserInfoPopup::hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    media.scheduler.advance(1000);
    EXPECT_EQ(enginesMade(), 1u) << "no second video";

    ASSERT_NE(openPopup("l", "ü"), nullptr);
    delete table;
    table = nullptr;
    EXPECT_FALSE(UserInfoPopup::isShown());
}

TEST_F(ScrollableTableTest, GrabsTheTableWithAnOpenPopup) {
    window.resize(qRound(sw(1024)), qRound(sw(640)));
    table->setGeometry(window.rect());
    QCoreApplication::processEvents();
    table->gridHorizontalScroll()->horizontalScrollBar()->setValue(qRound(sw(52)));
    PinyinPopup* popup = openPopup("l", "üe");
    ASSERT_NE(popup, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(window, QStringLiteral("scrollable_table_with_popup")));
}

}  // namespace
