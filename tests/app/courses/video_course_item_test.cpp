#include <gtest/gtest.h>

#include <vector>

#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>

#include "entity/video_course/video_course_entity.h"
#include "framework/app_context.h"
#include "lib_base/base/history_route_observer.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "new/dialog/dialog_region_select.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/http_test_fixture.h"
#include "support/root_navigator_window.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "widget/text/custom_text.h"
#include "widget/video_course_item.h"

namespace {

// Each cover field gets a different picture, so a test can tell from the path which field a card
// used. A null id leaves courseId unset, which is not the same as an empty id.
VideoCourseEntity course(const char* id, bool regional, std::optional<int64_t> lessons = 12) {
    VideoCourseEntity c;
    if (id) {
        c.courseId = QString::fromUtf8(id);
    }
    c.title = QStringLiteral("普通话水平测试精讲");
    c.subTitle = QStringLiteral("声母韵母声调全解析");
    c.courseNum = lessons;
    c.courseIconV2 = QStringLiteral("assets/image/video/course_cover_flat.png");
    c.courseIconV3 = QStringLiteral("assets/image/video/course_cover.png");
    if (regional) {
        // The region needs a value before its cover can be set through the arrow on the next line.
        c.courseRegion = CourseRegionModel{};
        c.courseRegion->coverList = QStringLiteral("assets/image/video/course_cover_region.png");
    }
    return c;
}

QStringList textsOf(const QWidget& card) {
    QStringList texts;
    for (const TextView* text : card.findChildren<TextView*>()) {
        texts.append(text->span().text);
    }
    return texts;
}

// The tab side of navigation, recording what a card opened by name.
struct NavigationRecorder {
    NavigationRecorder() : host({}) { testNavigation().routeHistory().clearCustomRoutes(); }
    ~NavigationRecorder() { testNavigation().routeHistory().clearCustomRoutes(); }
    QStringList opened() const { return testNavigation().routeHistory().customRoutes(); }
    FakeMainTabHost host;
};

bool regionDialogShown(const RootNavigatorWindow& w) {
    // The cast gives null when the current route is no popup, and the page may be null too; both
    // count as no dialog. The search is recursive because the dialog may sit deeper inside the
    // page.
    auto* dialog = qobject_cast<PopupRoute*>(w.navigator->currentRoute());
    return dialog && dialog->page() &&
           dialog->page()->findChild<DialogRegionSelect*>(QString(), Qt::FindChildrenRecursively) !=
               nullptr;
}

// Only an upright card of a regional course with no stored region holds the detail back and shows
// the dialog. The flat card opens the detail even then, and a course without an id still opens it,
// with an empty argument.
TEST(DesktopCourseCardsTest, ATapOpensTheDetailUnlessARegionalCourseStillNeedsARegion) {
    const struct {
        const char* name;
        bool paidCard;
        bool regional;
        const char* storedRegion;
        const char* courseId;
        bool opensDetail;
        QString argument;
    } cases[] = {
        {"ordinary course", false, false, "", "c1", true, "c1"},
        {"regional course with a region", false, true, "guangdong", "c2", true, "c2"},
        {"regional course without a region", false, true, "", "c3", false, {}},
        {"course without an id", false, false, "", nullptr, true, ""},
        {"flat card never asks for a region", true, true, "", "c4", true, "c4"},
    };
    ControlsTapper tapper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window and the recorder are new for each case and outlive the card, since locals are
        // destroyed in reverse order. A dialog opened by one case therefore can't be found by the
        // next.
        RootNavigatorWindow w;
        NavigationRecorder navigation;
        // Written in every case, because the preferences are shared and the region of an earlier
        // case would otherwise still be stored.
        testPreferences().putString(PreferenceKeys::regionPy, c.storedRegion);
        const VideoCourseEntity shown = course(c.courseId, c.regional);
        std::unique_ptr<QWidget> card(
            c.paidCard ? desktopVideoPaidCourseItem(shown)
                       : desktopVideoCourseItem(appContext().tasks(), testPreferences(), shown));
        // The card is in no layout and is never shown, so it needs a size of its own before a tap
        // can land inside it.
        card->resize(card->sizeHint());
        tapper.tap(card.get());
        if (c.opensDetail) {
            EXPECT_EQ(navigation.opened(), QStringList{"/tab0/study/courseDetail"});
            EXPECT_EQ(navigation.host.tabArguments(), QVariant(c.argument));
        } else {
            EXPECT_TRUE(navigation.opened().isEmpty());
        }
        // Ties the two outcomes together: a tap leads either to the detail or to the dialog, never
        // to both or neither.
        EXPECT_EQ(regionDialogShown(w), !c.opensDetail);
    }
}

TEST(DesktopCourseCardsTest, TheCallersTapReplacesTheDetailAndTwoQuickTapsOpenOnce) {
    ControlsTapper tapper;
    NavigationRecorder navigation;
    const VideoCourseEntity shown = course("school", false);
    int schoolTaps = 0;
    // With a callback given, the card runs it in place of its own navigation, so the counter rises
    // and the route history stays empty.
    std::unique_ptr<QWidget> school(desktopVideoCourseItem(appContext().tasks(), testPreferences(),
                                                           shown, [&] { ++schoolTaps; }));
    school->resize(school->sizeHint());
    tapper.tap(school.get());
    EXPECT_EQ(schoolTaps, 1);
    EXPECT_TRUE(navigation.opened().isEmpty());

    std::unique_ptr<QWidget> card(
        desktopVideoCourseItem(appContext().tasks(), testPreferences(), shown));
    card->resize(card->sizeHint());
    tapper.tap(card.get());
    // The second click is sent directly and without a pause, so it falls right behind the first.
    // The history must still hold one route, or the detail would be opened twice.
    QTest::mouseClick(card.get(), Qt::LeftButton, {}, card->rect().center());
    EXPECT_EQ(navigation.opened().size(), 1);
}

// The upright card prefers the region's cover and otherwise uses courseIconV3; the flat card uses
// courseIconV2 even for a regional course. A missing lesson count leaves a gap in the text, "共小节",
// and is not shown as zero.
TEST(DesktopCourseCardsTest, CardsShowTheCourseTextsAndTheirOwnCover) {
    const struct {
        const char* name;
        VideoCourseEntity course;
        QString uprightCover;
        QString countText;
    } cases[] = {
        {"ordinary", course("a", false), "assets/image/video/course_cover.png", "共12小节"},
        {"regional", course("b", true), "assets/image/video/course_cover_region.png", "共12小节"},
        {"no lesson count", course("c", false, std::nullopt), "assets/image/video/course_cover.png",
         "共小节"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> upright(
            desktopVideoCourseItem(appContext().tasks(), testPreferences(), c.course));
        std::unique_ptr<QWidget> flat(desktopVideoPaidCourseItem(c.course));
        for (QWidget* card : {upright.get(), flat.get()}) {
            const QStringList texts = textsOf(*card);
            EXPECT_TRUE(texts.contains("精品课"));
            EXPECT_TRUE(texts.contains("普通话水平测试精讲"));
            EXPECT_TRUE(texts.contains("声母韵母声调全解析"));
            EXPECT_TRUE(texts.contains(c.countText));
        }
        EXPECT_EQ(upright->findChild<ImageItem*>()->source(), c.uprightCover);
        EXPECT_EQ(flat->findChild<ImageItem*>()->source(),
                  "assets/image/video/course_cover_flat.png");
    }
    // A course with no fields set has no cover path, and the image must then report empty instead
    // of trying to load.
    std::unique_ptr<QWidget> card(
        desktopVideoCourseItem(appContext().tasks(), testPreferences(), VideoCourseEntity{}));
    EXPECT_EQ(card->findChild<ImageItem*>()->state(), ImageItem::State::empty);
}

// A cover picture as the content host serves it: a diagonal fill between two colours.
QByteArray coverPng(QColor from, QColor to) {
    QImage image(280, 158, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 280, 158);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.fillRect(image.rect(), fill);
    // Painting has to end before the image is encoded, so that the painter no longer holds it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A cover that fails never becomes ready, so a caller waiting on this runs into its timeout. A
// widget without images counts as loaded, so the cards must be added before the wait starts.
bool coversLoaded(const QWidget& grid) {
    for (const ImageItem* image : grid.findChildren<ImageItem*>()) {
        if (image->state() != ImageItem::State::ready) {
            return false;
        }
    }
    return true;
}

class DesktopCourseCardGridTest : public HttpStandinTest {};

TEST_F(DesktopCourseCardGridTest, BothCardsInTheirGridsWithCoversFromTheContentHost) {
    using Script = StandinServer::Script;
    // Scripted before any card is built, since a card may ask for its cover as soon as it exists.
    // Four cards share each address, and eight replies are enough for all of them.
    ASSERT_TRUE(server().script(Script("/course/upright.png")
                                    .body(coverPng(QColor(0xFF2BC5D6), QColor(0xFF87A8FF)))
                                    .contentType("image/png")
                                    .times(8)));
    ASSERT_TRUE(server().script(Script("/course/flat.png")
                                    .body(coverPng(QColor(0xFFFFA501), QColor(0xFFFF9DCE)))
                                    .contentType("image/png")
                                    .times(8)));
    std::vector<VideoCourseEntity> courses;
    for (int i = 0; i < 4; ++i) {
        VideoCourseEntity c = course("b", false, 8 + i);
        // The address is joined without a slash of its own, so base() has to end in one to match
        // the scripted path "/course/upright.png".
        c.courseIconV3 = base() + "course/upright.png";
        c.courseIconV2 = base() + "course/flat.png";
        courses.push_back(c);
    }
    QWidget basic;
    basic.setAutoFillBackground(true);
    basic.setPalette(QPalette(QColor(0xFFF5F7F8)));
    auto* row = new QHBoxLayout(&basic);
    row->setSpacing(qRound(11 * 1.2));
    for (int i = 0; i < 4; ++i) {
        // The layout hands the card to the widget it belongs to, which then deletes it, so the raw
        // pointers need no owner here.
        row->addWidget(desktopVideoCourseItem(appContext().tasks(), testPreferences(),
                                              courses.at(static_cast<size_t>(i))));
    }
    basic.adjustSize();
    basic.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&basic));
    // The covers arrive asynchronously, so the picture is taken only once all of them are ready;
    // an earlier grab would show cards without their covers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return coversLoaded(basic); }, 5000));
    EXPECT_TRUE(saveControlGrab(basic, "course_cards_basic"));

    QWidget expert;
    expert.setAutoFillBackground(true);
    expert.setPalette(QPalette(Qt::white));
    auto* grid = new QGridLayout(&expert);
    grid->setSpacing(qRound(11 * 1.2));
    for (int i = 0; i < 4; ++i) {
        // Three cards fit in a row: index 3 gives row 1, column 0, so the fourth card starts the
        // second row.
        grid->addWidget(desktopVideoPaidCourseItem(courses.at(static_cast<size_t>(i))), i / 3,
                        i % 3);
    }
    expert.resize(900, 260);
    expert.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&expert));
    ASSERT_TRUE(QTest::qWaitFor([&] { return coversLoaded(expert); }, 5000));
    EXPECT_TRUE(saveControlGrab(expert, "course_cards_expert"));
}

// Without the service's list the region dialog offers the 34 regions, each once, with a code.
TEST(DesktopCourseCardsTest, TheRegionDialogOffersTheProvinces) {
    // Held as a copy that can be changed, because removeDuplicates edits the list in place. It
    // returns how many entries it removed, so 0 means that each name occurs once.
    QStringList regions = builtInRegions().names;
    EXPECT_EQ(regions.size(), 34);
    EXPECT_EQ(builtInRegions().codes.size(), 34);
    EXPECT_EQ(regions.removeDuplicates(), 0);
    EXPECT_TRUE(regions.contains(QStringLiteral("广东")));
    EXPECT_TRUE(regions.contains(QStringLiteral("新疆")));
}

}  // namespace
