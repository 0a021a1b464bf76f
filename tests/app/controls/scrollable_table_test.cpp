/*
 * Exercises the syllable table and its pronunciation popup: placement, video addresses, linked
 * scrolling, highlighting and the guarded switch between tones. The table gets its data and
 * callbacks from an owner object, reports heading taps to it and draws its highlights from the
 * owner's notifiers. Tapping a syllable opens a popup with a video player that runs on fake media
 * engines. Time in the fixture is a scheduler that moves only when a test advances it, so delays
 * are checked at exact points. Only the video address test goes through a real HTTP server.
 */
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
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"
#include "widget/scrollable_table/pinyin_popup.h"
#include "widget/scrollable_table/scrollable_table.h"
#include "widget/user_info_popup.h"
#include "widget/video_player/desktop_video_players.h"

namespace {

using SizeExtension::sw;

// A corner of the syllable table, with the two spellings the popup's addresses depend on: the
// zero initial's row and a final drawn on two lines.
const QStringList kFinals = {"a", "o(uo)", "e", "i", "ü", "üe", "ueng\n(ong)"};
const QStringList kInitials = {"---", "b", "n", "l", "zh"};
// Each list runs parallel to the finals, so every row needs seven entries. An empty string marks a
// combination with no syllable: in row "b" the third entry, under "e", is empty.
const QMap<QString, QStringList> kSyllables = {
    {"---", {"", "wo", "e", "yi", "yu", "yue", "weng"}},
    {"b", {"ba", "bo", "", "bi", "", "", ""}},
    {"n", {"na", "", "ne", "ni", "nü", "nüe", ""}},
    {"l", {"la", "lo", "le", "li", "lü", "lüe", ""}},
    {"zh", {"zha", "", "zhe", "zhi", "", "", "zhong"}},
};

// The text must match the list exactly. An unknown initial gives -1, which is not a valid row.
int rowOf(const char* initial) {
    return int(kInitials.indexOf(QString::fromUtf8(initial)));
}
// Finals are looked up in their displayed form, so the two-line one has to be written with its
// line break.
int columnOf(const char* final) {
    return int(kFinals.indexOf(QString::fromUtf8(final)));
}

// The two marks a table's owner keeps and the heading taps it was told of.
struct TableOwner {
    // A single dash stands for no mark. It is distinct from the three dashes that head the zero
    // initial's row.
    StateNotifier<QString> activePronunciation{QStringLiteral("-")};
    StateNotifier<QString> activePinyin{QStringLiteral("-")};
    // The number tells the kind of heading, not its position: 0 for an initial, 1 for a final.
    QList<std::pair<int, QString>> clicks;

    // The callbacks return references to this object's own notifiers, so the table reacts to
    // changes made here. The owner therefore has to outlive the table.
    ScrollableTableSource source() {
        return {
            .finalTitles = kFinals,
            .initialTitles = kInitials,
            .syllableMap = kSyllables,
            .syllableTable = kSyllables,
            .activePronunciation = [this]() -> StateNotifier<QString>& {
                return activePronunciation;
            },
            .activePinyin = [this]() -> StateNotifier<QString>& { return activePinyin; },
            .clickPronunciation =
                [this](int index, const QString& name) {
                    clicks.append({index, name});
                },
        };
    }
};

TEST(ScrollableTablePlacement, ThePopupOpensBelowOrAboveAndLeftOrRightAlignedByWhereTheCellIs) {
    // The two directions are decided separately. From x = 700 the popup shifts left by 187, and
    // from y = 350 it moves up by 216; one unit less on either axis gives 0 or 40. The last two
    // rows sit on either side of both limits.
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
        // Cell position and expected offset are scaled and then rounded to whole pixels, so the
        // limits are tested in pixels at the current scale.
        EXPECT_EQ(ScrollableTable::popupOffset(QPoint(qRound(sw(c.x)), qRound(sw(c.y)))),
                  QPoint(qRound(sw(c.dx)), qRound(sw(c.dy))));
    }
}

TEST(PinyinPopupVideos, TheDemonstrationVideosComeFromTheContentHost) {
    EXPECT_EQ(PinyinPopup::changeUToV(QStringLiteral("lüe")), QStringLiteral("lve"));
    // The file name is the syllable with ü written as v, followed by the tone, so "nü" in tone 3
    // becomes nv3.mp4. Only the start is compared, which leaves room for something after the name.
    EXPECT_TRUE(PinyinPopup::videoUrl(QStringLiteral("nü"), 3)
                    .startsWith(serviceSettings().contentBase + "zel/voice/compare/nv3.mp4"));

    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.contentBase = server.baseUrl().toString();
    // Has to precede the loop, because the address is built from the settings in force when it is
    // asked for.
    TestAppContext::current().useSettings(settings);
    QNetworkAccessManager network;
    for (int tone = 1; tone <= 4; ++tone) {
        const QString address = PinyinPopup::videoUrl(QStringLiteral("nü"), tone);
        // A HEAD request is enough, as only the status and content type are checked and the video
        // need not be transferred.
        std::unique_ptr<QNetworkReply> reply(network.head(QNetworkRequest(QUrl(address))));
        // Attached before the event loop runs again, so the finished signal cannot slip past
        // before the wait.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        ASSERT_TRUE(finished.wait(5000)) << address.toStdString();
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
            << address.toStdString();
        EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                  QStringLiteral("video/mp4"));
    }
}

// The table filling a shown window too small for it, on fake media; the toasts shown.
class ScrollableTableTest : public ::testing::Test {
protected:
    ScrollableTableTest() {
        // The context object ties the connection to this fixture. As the last member it is
        // destroyed first, which disconnects the handler before the list it appends to is gone.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toasts.append(entry.message); });
        // Deliberately too small for the table, so that both directions have something to scroll.
        window.resize(qRound(sw(260)), qRound(sw(150)));
        table =
            new ScrollableTable(testPreferences(), owner.source(), &window, media.environment());
        table->setGeometry(window.rect());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~ScrollableTableTest() override {
        // Lets delayed work run out while the table and popup still exist; only then is the popup
        // closed and are the members destroyed.
        media.scheduler.advance(2000);
        UserInfoPopup::hide();
    }

    // Taps a cell and returns the popup inside the shown panel, or null if none is shown.
    // Advancing by 0 runs work that is already due without moving the clock.
    PinyinPopup* openPopup(const char* initial, const char* final) {
        tapper.tap(table->syllableCell(rowOf(initial), columnOf(final)));
        media.scheduler.advance(0);
        return UserInfoPopup::isShown() ? UserInfoPopup::panel()->findChild<PinyinPopup*>()
                                        : nullptr;
    }
    // Started without waiting, because the switch depends on the scheduler, which moves only when
    // the test advances it afterwards.
    void startSwitch(PinyinPopup* popup, int tone) {
        appContext().tasks().start(popup->switchVideoWithDebounce(tone));
    }
    // Every video the player loads gets an engine of its own.
    size_t enginesMade() const { return media.engines.created.size(); }
    // Gives the bare file name of the latest load, or an empty string if there is no engine or it
    // has loaded nothing.
    QString lastLoad() const {
        const FakeMediaEngine* engine = media.engines.last();
        return engine && !engine->loads.empty() ? engine->loads.back().location.section(u'/', -1)
                                                : QString();
    }

    FakeMediaSetup media;
    QStringList toasts;
    TableOwner owner;
    ControlsTapper tapper;
    QWidget window;
    // A plain pointer that does not own the table; the test that deletes the table early resets it
    // to null.
    ScrollableTable* table = nullptr;

private:
    QObject toastContext_;
};

TEST_F(ScrollableTableTest, HeaderAndFirstColumnFollowTheGridAndTheGridFollowsThem) {
    QScrollBar* header = table->headerScroll()->horizontalScrollBar();
    QScrollBar* gridX = table->gridHorizontalScroll()->horizontalScrollBar();
    QScrollBar* column = table->firstColumnScroll()->verticalScrollBar();
    QScrollBar* gridY = table->gridVerticalScroll()->verticalScrollBar();
    // Without a real scroll range the comparisons below would hold trivially, with every value at
    // 0.
    ASSERT_GT(gridX->maximum(), 0);
    ASSERT_GT(gridY->maximum(), 0);
    EXPECT_EQ(header->maximum(), gridX->maximum());
    EXPECT_EQ(column->maximum(), gridY->maximum());

    gridX->setValue(gridX->maximum());
    EXPECT_EQ(header->value(), gridX->maximum());
    header->setValue(1);
    EXPECT_EQ(gridX->value(), 1);
    column->setValue(1);
    EXPECT_EQ(gridY->value(), 1);
    gridY->setValue(gridY->maximum());
    EXPECT_EQ(column->value(), column->maximum());
    // Adding the scroll value back to the on-screen position gives each cell's unscrolled
    // position, which must agree between the fixed column and the grid.
    EXPECT_EQ(table->initialCell(0)->mapTo(&window, QPoint()).y() + column->value(),
              table->syllableCell(0, 0)->mapTo(&window, QPoint()).y() + gridY->value())
        << "the rows stay level";
}

TEST_F(ScrollableTableTest, HeadingTapsTellTheOwnerTheKeyAndTheOwnersMarkIsHighlighted) {
    tapper.tap(table->initialCell(rowOf("---")));
    tapper.tap(table->headerCell(columnOf("ueng\n(ong)")));
    tapper.tap(table->initialCell(rowOf("zh")));
    // The key drops the line break of the displayed heading, so "ueng\n(ong)" is reported as
    // "ueng(ong)". The owner must use the same key when it sets the mark, as it does below.
    const QList<std::pair<int, QString>> told = {{0, "---"}, {1, "ueng(ong)"}, {0, "zh"}};
    EXPECT_EQ(owner.clicks, told);
    EXPECT_FALSE(table->initialCell(rowOf("zh"))->isActive()) << "the owner marks, not the tap";

    owner.activePronunciation.setState(QStringLiteral("ueng(ong)"));
    EXPECT_TRUE(table->headerCell(columnOf("ueng\n(ong)"))->isActive());
    owner.activePronunciation.setState(QStringLiteral("zh"));
    EXPECT_FALSE(table->headerCell(columnOf("ueng\n(ong)"))->isActive());
    EXPECT_TRUE(table->initialCell(rowOf("zh"))->isActive());
    owner.activePronunciation.setState(QStringLiteral("-"));
    EXPECT_FALSE(table->initialCell(rowOf("zh"))->isActive());
}

TEST_F(ScrollableTableTest, ASyllableOpensItsPopupWithTheFirstToneAndAnEmptyCellNothing) {
    // The combination of "b" and "e" is an empty entry, so the tap opens no popup and leaves the
    // owner's mark alone.
    tapper.tap(table->syllableCell(rowOf("b"), columnOf("e")));
    EXPECT_FALSE(UserInfoPopup::isShown());
    EXPECT_EQ(owner.activePinyin.state(), QStringLiteral("-"));

    PinyinPopup* popup = openPopup("n", "ü");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(owner.activePinyin.state(), QStringLiteral("nü"));
    EXPECT_TRUE(table->syllableCell(rowOf("n"), columnOf("ü"))->isActive());
    EXPECT_EQ(popup->syllable(), QStringLiteral("nü"));
    EXPECT_EQ(popup->tone(), 1);
    EXPECT_TRUE(popup->player()->url().endsWith("/zel/voice/compare/nv1.mp4"))
        << popup->player()->url().toStdString();
    const QPoint cell = table->syllableCell(rowOf("n"), columnOf("ü"))->mapTo(&window, QPoint());
    // The cell lies near the top left corner, so the popup takes the below and left-aligned
    // placement, 40 design units under the cell's top.
    EXPECT_EQ(UserInfoPopup::panel()->mapTo(&window, QPoint()), cell + QPoint(0, qRound(sw(40))));

    PinyinPopup* other = openPopup("zh", "i");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->syllable(), QStringLiteral("zhi"));
    EXPECT_FALSE(table->syllableCell(rowOf("n"), columnOf("ü"))->isActive());
    // Widgets released with deleteLater remain children until their deletion event is handled, so
    // it is delivered here before the popups are counted.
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

    // This accepted switch starts the clock for the rest of the test. The old video pauses at
    // once, the tone has changed by 150 ms, and the new video is loaded by 750 ms.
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
    // Brings the clock to 1050 ms after the accepted switch. Tone 2 was refused at 750 ms and tone
    // 5 is now accepted, so the guard ends in between and the refused attempt did not restart it.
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
    // Really destroys the popup while its reload is pending, so the advance that follows would
    // expose a timer that still acts on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    media.scheduler.advance(1000);
    EXPECT_EQ(enginesMade(), 1u) << "no second video";

    ASSERT_NE(openPopup("l", "ü"), nullptr);
    // Stands for leaving the page with a popup open: destroying the table must close the popup,
    // although it is shown in the window's panel.
    delete table;
    table = nullptr;
    EXPECT_FALSE(UserInfoPopup::isShown());
    // The owner's notifiers outlive the table, so these changes would reach a destroyed listener
    // if the table had stayed subscribed.
    owner.activePronunciation.setState(QStringLiteral("b"));
    owner.activePinyin.setState(QStringLiteral("ba"));  // no table left to hear it
}

TEST_F(ScrollableTableTest, GrabsTheTableWithAnOpenPopup) {
    window.resize(qRound(sw(600)), qRound(sw(420)));
    // The window has no layout to resize the table, so the new size is passed on by hand. The
    // events are then processed so that the cells are in place before the tap.
    table->setGeometry(window.rect());
    QCoreApplication::processEvents();
    owner.activePronunciation.setState(QStringLiteral("l"));
    PinyinPopup* popup = openPopup("l", "üe");
    ASSERT_NE(popup, nullptr);
    QCoreApplication::processEvents();
    // Checks only that the image could be saved; its content is not compared with anything.
    ASSERT_TRUE(saveControlGrab(window, QStringLiteral("scrollable_table_with_popup")));
}

}  // namespace
