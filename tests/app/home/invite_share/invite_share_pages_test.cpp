#include <gtest/gtest.h>

#include <vector>

#include <QCoroTask>
#include <QDateTime>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/manager/wx_manager.h"
#include "config/size_extension.h"
#include "constant/constant_storage.h"
#include "entity/online_param_defaults.h"
#include "entity/online_param_model.h"
#include "generated/json/base/json_value.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/lottie/lottie_view.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/sheet/persistent_header.h"
#include "lib_base/widgets/fit_box.h"
#include "lib_base/widgets/image_item.h"
#include "motion_wait.h"
#include "new/utils/session_services.h"
#include "page/home/home_services.h"
#include "page/home/share/invite_share.h"
#include "page/home/share/invite_user_share_new_page.h"
#include "page/home/share/invite_user_share_page.h"
#include "page/home/share/widget/invite_user_item.h"
#include "service/online_args/online_param_provider.h"
#include "service/online_args/online_param_util.h"
#include "support/desktop_tab_page_fixture.h"
#include "utils/user_utils.h"
#include "widget/web_view/web_view_utils.h"

namespace {

// The new page asks both addresses when it opens; the old page must leave this one alone.
constexpr char kInfoPath[] = "/nuvoPay/Login/zelTest/v3/userInviteInfo.do";
constexpr char kDetailsPath[] = "/zelTestSocial/Ranks/inviteDetails.do";

// Keeps what reaches WeChat instead of failing as the desktop does.
class RecordingWxBinding : public WxBinding {
public:
    // Holds a reference to the test's own list, so that list has to live for as long as shares can
    // still come in.
    explicit RecordingWxBinding(std::vector<WxWebPageShare>& shares) : shares_(shares) {}
    QCoro::Task<bool> shareWebPage(WxWebPageShare share) override {
        shares_.push_back(std::move(share));
        co_return true;
    }
    // Answers yes so that a check for the app cannot stop a share before it reaches
    // shareWebPage().
    QCoro::Task<bool> isWeChatInstalled() override { co_return true; }

private:
    std::vector<WxWebPageShare>& shares_;
};

// The code changes but msg stays "ok": envelope(nullptr, 500) gives
// {"code":500,"msg":"ok","data":null}. Null data is kept as a key with the value null, which the
// tests for refused and missing data rely on.
QByteArray envelope(const nlohmann::ordered_json& data, int code = 200) {
    const nlohmann::ordered_json reply{{"code", code}, {"msg", "ok"}, {"data", data}};
    return QByteArray::fromStdString(reply.dump());
}

// createTime is in milliseconds since the epoch; an empty avatar stands for a friend without a
// picture.
nlohmann::ordered_json friendJson(const char* name, bool point, int64_t createTime,
                                  const QString& avatar) {
    return {{"nickName", name},
            {"point", point},
            {"createTime", createTime},
            {"avatar", avatar.toStdString()}};
}

QStringList textsOf(const QWidget* root) {
    return examHomeTexts(root);
}

QString textOf(const QWidget* root, const char* name) {
    const auto* view = root->findChild<TextView*>(QString::fromLatin1(name));
    return view ? view->span().text : QStringLiteral("<none>");
}

// The invitation pages pushed on the tab of a phone-sized window, against the stand-in.
class InviteSharePagesTest : public DesktopTabPageTest {
protected:
    void SetUp() override {
        DesktopTabPageTest::SetUp();
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.apiBase = server.baseUrl().toString();
        settings.otherApiBase = server.baseUrl().toString();
        settings.contentBase = server.url(QStringLiteral("/content/")).toString();
        TestAppContext::current().useSettings(settings);
        // A phone: these pages have no desktop layout.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(432, 800), 1.0};
        });
        // Sized from the outside in, because the page takes its rectangle from the window and the
        // tab takes its own from the page.
        window.window.resize(432, 800);
        window.page->setGeometry(window.window.rect());
        tab_->setGeometry(window.page->rect());
    }

    // Needed before the first tap in a test that looks at shares. The desktop test leaves it out
    // on purpose, to see the share fail.
    void recordShares() {
        WxManager::instance().setBinding(std::make_unique<RecordingWxBinding>(shares));
    }

    // The state is copied, one field replaced and the whole set back, so the other online
    // parameters survive. The share map itself is replaced and not merged: a key left out of param
    // is then missing.
    void useShareParam(const nlohmann::ordered_json& param) {
        OnlineParamProvider& provider = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel model = provider.state();
        model.shareInvitationParam = JsonMap(param);
        provider.setState(model);
    }

    // The page on top when it is a `Page`, inside the box the tab puts around it.
    template <class Page>
    Page* shown() const {
        // Looks only at the top route and gives null when there is none or when it holds something
        // else, such as the sheet. The page may be the route's own widget or sit inside a box, so
        // a direct cast is tried before the search among children.
        const Route* route = tab_->navigator()->currentRoute();
        if (!route || !route->page()) {
            return nullptr;
        }
        if (auto* page = qobject_cast<Page*>(route->page())) {
            return page;
        }
        return route->page()->findChild<Page*>();
    }

    // Pushes a new page and waits up to five seconds for it to become the top route, then settles
    // so that its replies are in. Returns null if it never appears, which callers check with
    // ASSERT_NE. EXPECT is used here because GoogleTest's ASSERT macros cannot stand in a function
    // that returns a value.
    template <class Page>
    Page* open() {
        ones().to([] { return new Page(homeServices()); });
        Page* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                page = shown<Page>();
                return page != nullptr;
            },
            5000));
        settle();
        return page;
    }

    // Gives null when the tap did not put a sheet on top, so callers check the result before they
    // use it.
    BottomModalSheet* openSheet(InviteUserShareNewPage* page) {
        tapper_.tap(page->inviteButton());
        settle();
        return qobject_cast<BottomModalSheet*>(tab_->navigator()->currentRoute()->page());
    }

    // Waits for motion to end first; otherwise the picture would depend on how far an animation
    // had got.
    void grab(const QString& name) {
        EXPECT_TRUE(waitForStillApp());
        EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("invite_share_") + name));
    }

    static std::vector<InviteUserItem*> friendRows(const QWidget* page) {
        std::vector<InviteUserItem*> rows;
        for (InviteUserItem* row : page->findChildren<InviteUserItem*>()) {
            rows.push_back(row);
        }
        // findChildren() follows the object tree, which need not match the screen. Mapping each
        // row's origin to the window makes the heights comparable even when rows have different
        // parents.
        std::sort(rows.begin(), rows.end(), [](const QWidget* a, const QWidget* b) {
            return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
        });
        return rows;
    }

    std::vector<WxWebPageShare> shares;
};

// The raw strings hold a backslash and an n as two characters, while the ordinary ones hold a real
// break. With two backslashes before the n only the second one belongs to the pair, so one
// backslash stays in front of the break. A backslash with t and a slash with n are left alone.
TEST(InviteShareRulesTest, BackslashNBecomesALineBreakAndRealBreaksStay) {
    const struct {
        const char* rules;
        const char* shown;
    } cases[] = {
        {R"(1. 注册\n2. 登录)", "1. 注册\n2. 登录"},
        {"1. 注册\n2. 登录", "1. 注册\n2. 登录"},
        {R"(a\n\nb\n)", "a\n\nb\n"},
        {R"(a\nb)"
         "\nc",
         "a\nb\nc"},
        {R"(a\\nb)", "a\\\nb"},
        {R"(a\tb/n)", R"(a\tb/n)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InviteUserShareNewPage::rulesShown(QString::fromUtf8(c.rules)),
                  QString::fromUtf8(c.shown))
            << c.rules;
    }
}

TEST(InviteShareLinksTest, TheLandingPageKeepsTheAddressAsGivenAndAddsTheUserId) {
    const struct {
        const char* shareUrl;
        const char* userId;
        const char* link;
    } cases[] = {
        {"https://h5.kavro.example/h5/ad20250929/index.html", "42",
         "https://h5.kavro.example/h5/ad20250929/index.html?userId=42"},
        // Nothing of the address is normalised.
        {"HTTPS://H5.Example:443/a%20b/../index.html", "42",
         "HTTPS://H5.Example:443/a%20b/../index.html?userId=42"},
        // An id cannot add parameters of its own.
        {"https://h5.example/i", "4&x=1#y", "https://h5.example/i?userId=4%26x%3D1%23y"},
    };
    for (const auto& c : cases) {
        // In "4&x=1#y" the characters &, = and # become %26, %3D and %23. Left as they are, &
        // would begin another parameter and # would cut off the rest as a fragment.
        EXPECT_EQ(inviteLandingAddress(QString::fromUtf8(c.shareUrl), QString::fromUtf8(c.userId)),
                  QString::fromUtf8(c.link));
    }
}

TEST(InviteShareLinksTest, TheLetterEncodesEachValueInFullAndKeepsTheKeyOrder) {
    const QString page = WebViewUtils::makerWebPage(QStringLiteral("/h5/zelTestShare/share.html"));
    // Only the scheme and the path are fixed here; the host is taken from makerWebPage(), so the
    // test does not depend on its value.
    ASSERT_TRUE(page.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("/h5/zelTestShare/share.html")));
    // A space is written %20 and the & in the name and in the portrait's address is escaped too,
    // so the letter still has exactly three parameters.
    EXPECT_EQ(inviteLetterAddress(QStringLiteral("42"), QStringLiteral("小明 &"),
                                  QStringLiteral("https://img.example/a b.png?x=1&y=2")),
              page + QStringLiteral("?userId=42&userName=%E5%B0%8F%E6%98%8E%20%26&avatarUrl="
                                    "https%3A%2F%2Fimg.example%2Fa%20b.png%3Fx%3D1%26y%3D2"));
    // Empty values keep their keys. The + of a name becomes %2B, since many query parsers would
    // read a bare + as a space.
    EXPECT_EQ(inviteLetterAddress(QString(), QStringLiteral("a+b%"), QString()),
              page + QStringLiteral("?userId=&userName=a%2Bb%25&avatarUrl="));
}

TEST(InviteShareLinksTest, AKeyTheRemoteMapLacksTakesItsBuiltInDefault) {
    // The expected texts come from the defaults themselves, so a change of wording does not break
    // the test.
    const nlohmann::ordered_json defaults =
        online_param_defaults::shareInvitation(onlineParamHosts());
    const auto fallback = [&defaults](const char* key) {
        return QString::fromStdString(defaults.at(key).get<std::string>());
    };
    // A null counts as missing and takes the default, but an empty string is a value and stays
    // empty. The number 7 becomes the text "7". Each key falls back by itself, so one given key
    // does not hide the defaults of the others.
    const struct {
        nlohmann::ordered_json param;
        QString title;
        QString description;
        QString link;
    } cases[] = {
        {nlohmann::ordered_json::object(), fallback("shareTitle"), fallback("shareSubTitle"),
         fallback("shareUrl") + "?userId=42"},
        {{{"shareUrl", "https://h5.example/only"}},
         fallback("shareTitle"),
         fallback("shareSubTitle"),
         "https://h5.example/only?userId=42"},
        {{{"shareTitle", "标题"}, {"shareSubTitle", nullptr}, {"shareUrl", "https://a/b"}},
         "标题",
         fallback("shareSubTitle"),
         "https://a/b?userId=42"},
        // Values are shared as text, whatever their kind.
        {{{"shareTitle", 7}, {"shareSubTitle", ""}, {"shareUrl", "https://a/b"}},
         "7",
         "",
         "https://a/b?userId=42"},
    };
    for (const auto& c : cases) {
        const InviteShareContent content =
            inviteLandingContent(JsonMap(c.param), QStringLiteral("42"));
        EXPECT_EQ(content.title, c.title) << c.param.dump();
        EXPECT_EQ(content.description, c.description) << c.param.dump();
        EXPECT_EQ(content.webPage, c.link) << c.param.dump();
    }
}

TEST(InviteShareLinksTest, TheThumbnailIsAPngOfTheAsset) {
    const QByteArray png =
        inviteThumbnailBytes(QStringLiteral("assets/image/share/sharetimeh5_img_wechat@2x.png"));
    const QImage image = QImage::fromData(png, "PNG");
    EXPECT_FALSE(image.isNull());
    // A missing asset gives empty bytes and no error, so a caller must be ready for a thumbnail
    // with nothing in it.
    EXPECT_TRUE(inviteThumbnailBytes(QStringLiteral("assets/image/share/missing.png")).isEmpty());
}

TEST_F(InviteSharePagesTest, TheNewPageFillsFromBothRequestsInWhicheverOrderTheyArrive) {
    const nlohmann::ordered_json info{
        {"point", 100}, {"invitePoints", 300}, {"inviteCount", 4}, {"rules", "规则"}};
    const nlohmann::ordered_json friends = nlohmann::ordered_json::array(
        {friendJson("甲", true, 1765771200000, ""), friendJson("乙", false, 1765857600, "")});
    for (const bool infoFirst : {true, false}) {
        SCOPED_TRACE(infoFirst);
        // The later reply waits long enough for the page to show the first one alone.
        ASSERT_TRUE(server.script(
            StandinServer::Script(kInfoPath).body(envelope(info)).delayMs(infoFirst ? 0 : 2000)));
        ASSERT_TRUE(server.script(StandinServer::Script(kDetailsPath)
                                      .body(envelope(friends))
                                      .delayMs(infoFirst ? 2000 : 0)));
        // open() does not fit here: it settles after the push, which could wait out the delayed
        // reply and miss the half-filled page.
        ones().to([] { return new InviteUserShareNewPage(homeServices()); });
        InviteUserShareNewPage* page = nullptr;
        // Waits for the data of the faster reply and not just for the page. With the info first
        // the count reaches 4; otherwise the friend list reaches 2.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                page = shown<InviteUserShareNewPage>();
                return page && (infoFirst ? page->inviteInfo().inviteCount == 4
                                          : page->inviteDetails().size() == 2);
            },
            5000));
        // Lets queued events such as layout updates run without waiting for the slower reply.
        QCoreApplication::processEvents();
        if (infoFirst) {
            EXPECT_TRUE(page->inviteDetails().empty());
            EXPECT_EQ(friendRows(page).size(), 0u);
            EXPECT_EQ(textOf(page, "inviteEmptyRecord"),
                      QStringLiteral("暂无记录哦，快去通知好友注册登录吧"));
            EXPECT_EQ(textOf(page, "inviteRewardPoint"), QStringLiteral("100"));
        } else {
            // Until the info arrives its numbers keep their zero defaults, although the friends
            // are already listed.
            EXPECT_EQ(page->inviteInfo().inviteCount, 0);
            EXPECT_EQ(friendRows(page).size(), 2u);
            EXPECT_EQ(textOf(page, "inviteRewardPoint"), QStringLiteral("0"));
        }
        // The second part fills in where the learner has scrolled to.
        QScrollBar* offset = page->scrollView()->verticalScrollBar();
        // A scroll bar cuts a value down to its maximum, so the page has to be longer than 300
        // pixels before the offset can be set to 300.
        ASSERT_TRUE(QTest::qWaitFor([offset] { return offset->maximum() > 300; }, 1000));
        offset->setValue(300);
        settle();
        // The slower reply came in during settle(). The same offset shows that filling in the rest
        // did not throw the learner back to the top.
        EXPECT_EQ(offset->value(), 300);
        EXPECT_EQ(friendRows(page).size(), 2u);
        EXPECT_EQ(textOf(page, "inviteRewardSentence"),
                  QStringLiteral("邀请好友注册，双方各得 100 学币；"));
        const QWidget* count = page->findChild<QWidget*>(QStringLiteral("inviteCountStat"));
        const QWidget* points = page->findChild<QWidget*>(QStringLiteral("invitePointsStat"));
        ASSERT_TRUE(count && points);
        EXPECT_EQ(textsOf(count), QStringList({"4", "次", "邀请次数"}));
        EXPECT_EQ(textsOf(points), QStringList({"300", "学币", "获得学币"}));
        EXPECT_EQ(textOf(page, "inviteRules"), QStringLiteral("规则"));
        // findChild() would also find a hidden widget, so null means that the empty record has
        // been removed and not just hidden.
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("inviteEmptyRecord")), nullptr);
        ones().back();
        settle();
    }
}

TEST_F(InviteSharePagesTest, RepliesThatArriveAfterThePageClosedAreDropped) {
    ASSERT_TRUE(server.script(StandinServer::Script(kInfoPath).delayMs(800).body(
        envelope({{"point", 100}, {"inviteCount", 2}}))));
    ASSERT_TRUE(server.script(StandinServer::Script(kDetailsPath)
                                  .delayMs(800)
                                  .body(envelope(nlohmann::ordered_json::array(
                                      {friendJson("甲", true, 1765771200000, "")})))));
    ones().to([] { return new InviteUserShareNewPage(homeServices()); });
    // QPointer turns null when the page is destroyed, which is what the wait below looks for. A
    // plain pointer would be left dangling.
    QPointer<InviteUserShareNewPage> page;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            page = shown<InviteUserShareNewPage>();
            return page != nullptr;
        },
        5000));
    // Goes back while both replies are still held for 800 ms, so they arrive with no page to fill.
    ones().back();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, 5000));
    // Shows that both requests had gone out before the page closed; without them there would be no
    // late reply to drop.
    EXPECT_EQ(server.requests(kInfoPath).size(), 1);
    EXPECT_EQ(server.requests(kDetailsPath).size(), 1);
    // Both replies come in and find no page.
    waitForTasks();
    // Getting here without a crash is half of the test; the other half is that the learner sees no
    // message about a page already left.
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(InviteSharePagesTest, WithoutAnythingFromTheServiceThePageShowsZerosAndTheEmptyRecord) {
    // A refusal with null data, empty data and a null friend list all have to end in the same
    // page.
    const struct {
        const char* name;
        int code;
        nlohmann::ordered_json info;
        nlohmann::ordered_json friends;
    } cases[] = {
        {"refused", 500, nullptr, nullptr},
        {"empty", 200, nlohmann::ordered_json::object(), nlohmann::ordered_json::array()},
        {"no list", 200, nlohmann::ordered_json::object(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.script(StandinServer::Script(kInfoPath).body(envelope(c.info, c.code))));
        ASSERT_TRUE(
            server.script(StandinServer::Script(kDetailsPath).body(envelope(c.friends, c.code))));
        InviteUserShareNewPage* page = open<InviteUserShareNewPage>();
        ASSERT_NE(page, nullptr);
        // One request for the list in each case: a refusal is not followed by a second try.
        EXPECT_EQ(server.requests(kDetailsPath).size(), 1);
        EXPECT_EQ(textOf(page, "inviteRewardSentence"),
                  QStringLiteral("邀请好友注册，双方各得 0 学币；"));
        EXPECT_EQ(textOf(page, "inviteRewardPoint"), QStringLiteral("0"));
        EXPECT_EQ(textsOf(page->findChild<QWidget*>(QStringLiteral("inviteCountStat")))[0], "0");
        EXPECT_EQ(textsOf(page->findChild<QWidget*>(QStringLiteral("invitePointsStat")))[0], "0");
        EXPECT_EQ(textOf(page, "inviteRules"), QString());
        EXPECT_EQ(textOf(page, "inviteEmptyRecord"),
                  QStringLiteral("暂无记录哦，快去通知好友注册登录吧"));
        EXPECT_EQ(friendRows(page).size(), 0u);
        // The cases look alike, so one set of pictures is enough.
        if (QString::fromLatin1(c.name) == "refused") {
            grab(QStringLiteral("new_empty"));
            QScrollBar* offset = page->scrollView()->verticalScrollBar();
            offset->setValue(offset->maximum());
            grab(QStringLiteral("new_empty_record"));
        }
        ones().back();
        settle();
        // Also empties the request log, so that the count of 1 holds again in the next case.
        ASSERT_TRUE(server.reset());
    }
}

TEST_F(InviteSharePagesTest, TheRulesShowALineBreakForEachBackslashN) {
    // The first break is written as a backslash and an n, which survive the JSON as two
    // characters; the second is a real line break. Both must look the same on the page.
    ASSERT_TRUE(server.script(StandinServer::Script(kInfoPath).body(
        envelope({{"rules", "1. 注册\\n2. 登录\n3. 领取"}}))));
    InviteUserShareNewPage* page = open<InviteUserShareNewPage>();
    ASSERT_NE(page, nullptr);
    const auto* rules = qobject_cast<TextView*>(page->rulesText());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->span().text, QStringLiteral("1. 注册\n2. 登录\n3. 领取"));
    // Three lines of 1.6 times the font size; two would stay below four font sizes.
    EXPECT_GE(rules->height(), 4 * rules->resolvedStyle().fontSize.value_or(0));
}

TEST_F(InviteSharePagesTest, FriendsKeepTheServersOrderWithTheDefaultAvatarAndTheirStatus) {
    // The stand-in's own list: three friends, the second without an avatar.
    InviteUserShareNewPage* page = open<InviteUserShareNewPage>();
    ASSERT_NE(page, nullptr);
    const std::vector<InviteUserItem*> rows = friendRows(page);
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        QString name;
        bool defaultAvatar;
        QString status;
        int64_t createTime;
    } expected[] = {
        {"小林同学", false, "获得学币", 1797134400000},
        {"user4a7c21", true, "进行中", 1797220800000},
        {"陈老师", false, "获得学币", 1797307200000},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textOf(rows[i], "inviteUserName"), expected[i].name);
        EXPECT_EQ(textOf(rows[i], "inviteUserStatus"), expected[i].status);
        // The expected date is formatted in local time from the same milliseconds, so the check
        // holds in whatever time zone the test runs.
        EXPECT_EQ(textOf(rows[i], "inviteUserDate"),
                  QDateTime::fromMSecsSinceEpoch(expected[i].createTime)
                      .toString(QStringLiteral("yyyy-MM-dd")));
        const auto* avatar = rows[i]->findChild<ImageItem*>(QStringLiteral("inviteUserAvatar"));
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->source() == QLatin1String(InviteUserItem::kDefaultAvatar),
                  expected[i].defaultAvatar);
        // Only failure is ruled out here, as a picture may still be loading. The first row is
        // waited for until ready further down.
        EXPECT_NE(avatar->state(), ImageItem::State::failed);
        // The design height scales with the window: at 1.2 pixels to the unit, 64 units are 76.8
        // pixels, rounded to 77.
        EXPECT_EQ(rows[i]->height(), qRound(SizeExtension::setWidth(64)));
    }
    EXPECT_TRUE(page->findChild<LottieView*>(QStringLiteral("inviteFinger"))->isLoaded());
    EXPECT_EQ(textOf(page, "inviteRules").count(u'\n'), 2);
    // The friends' pictures come from the stand-in's content host.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rows[0]->findChild<ImageItem*>()->state() == ImageItem::State::ready; },
        3000));
    grab(QStringLiteral("new_filled"));
    // The wrapped rules keep every line.
    const QWidget* rules = page->rulesText();
    // heightForWidth() gives the height the wrapped text needs at its present width; anything less
    // would cut off lines.
    EXPECT_GE(rules->height(), rules->heightForWidth(rules->width()));
    QScrollBar* offset = page->scrollView()->verticalScrollBar();
    offset->setValue(offset->maximum());
    // visibleRegion() leaves out what the scroll view clips, so the full height here means that
    // the rules can be read whole at the end of the page.
    EXPECT_TRUE(rules->visibleRegion().boundingRect().height() >= rules->height());
    grab(QStringLiteral("new_records"));
}

TEST_F(InviteSharePagesTest, TheBarTurnsWhiteOnceScrolledAndBackAtTheTop) {
    InviteUserShareNewPage* page = open<InviteUserShareNewPage>();
    ASSERT_NE(page, nullptr);
    QScrollBar* offset = page->scrollView()->verticalScrollBar();
    ASSERT_GT(offset->maximum(), 100);
    // The three helpers ask the page again on each call, because a rebuild of the bar replaces the
    // widgets inside it.
    const auto barColour = [page] {
        return static_cast<DecoratedBox*>(page->appBar())->decoration().color;
    };
    const auto titleColour = [page] {
        return page->titleView()->findChild<TextView*>()->span().style.color.value_or(QColor());
    };
    const auto arrowColour = [page] {
        return page->leadingControl()->findChild<ImageItem*>()->options().color.value_or(QColor());
    };
    // The steps build on each other, so their order matters. The colour turns between 1 and 2
    // pixels, and rebuilt is true only where white differs from the step before: 1 to 2, 2 to 1
    // and 0 to 600. Going from 2 to 50 stays white and must leave the bar as it is.
    const struct {
        int offset;  // pixels; one design unit is 1.2 of them
        bool white;
        bool rebuilt;
    } steps[] = {
        {0, false, false}, {1, false, false}, {2, true, true},   {50, true, false},
        {2, true, false},  {1, false, true},  {0, false, false}, {600, true, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.offset);
        // Kept only to compare addresses: a new title widget is the sign that the bar was rebuilt.
        // It must not be used after the scroll, as it may be gone by then.
        const QWidget* titleBefore = page->titleView();
        offset->setValue(step.offset);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->titleView() != titleBefore, step.rebuilt);
        EXPECT_EQ(barColour(), step.white ? QColor(Qt::white) : QColor(Qt::transparent));
        EXPECT_EQ(titleColour(), step.white ? QColor(0xFF203D40) : QColor(Qt::white));
        EXPECT_EQ(arrowColour(), step.white ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(textsOf(page->titleView()), QStringList({"邀请好友"}));
    }
    offset->setValue(qRound(SizeExtension::setWidth(260)));
    grab(QStringLiteral("new_scrolled"));
}

TEST_F(InviteSharePagesTest, TheSheetSharesTheLandingPageForTheUserAndStaysOpenUntilCancelled) {
    // Signed in before the page opens; this id has to turn up at the end of each shared address.
    signIn({{"userId", "42"}});
    recordShares();
    useShareParam({{"shareTitle", "好友邀你"},
                   {"shareSubTitle", "双重好礼"},
                   {"shareUrl", "https://H5.example/h5/ad20250929/index.html"}});
    InviteUserShareNewPage* page = open<InviteUserShareNewPage>();
    ASSERT_NE(page, nullptr);
    BottomModalSheet* sheet = openSheet(page);
    ASSERT_NE(sheet, nullptr);
    // The sheet's height is fixed in design units, and with a head of height 0 its content takes
    // up all of it.
    EXPECT_EQ(sheet->height(), qRound(SizeExtension::setWidth(158)));
    EXPECT_EQ(sheet->head()->height(), 0);
    grab(QStringLiteral("new_sheet"));

    // The parameters are read when sharing, not when the page opened.
    useShareParam({{"shareTitle", "好友邀你"},
                   {"shareSubTitle", "双重好礼"},
                   {"shareUrl", "https://H5.example/h5/ad20251001/index.html"}});
    tapper_.tap(sheet->findChild<QWidget*>(QStringLiteral("shareToSession")));
    tapper_.tap(sheet->findChild<QWidget*>(QStringLiteral("shareToTimeline")));
    waitForTasks();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].scene, WxScene::session);
    EXPECT_EQ(shares[1].scene, WxScene::timeline);
    // Both shares carry the second address with the user's id added. The capital H of the host is
    // kept, as the address is not normalised.
    for (const WxWebPageShare& share : shares) {
        EXPECT_EQ(share.webPage,
                  QStringLiteral("https://H5.example/h5/ad20251001/index.html?userId=42"));
        EXPECT_EQ(share.title, QStringLiteral("好友邀你"));
        EXPECT_EQ(share.description, QStringLiteral("双重好礼"));
        EXPECT_FALSE(QImage::fromData(share.thumbnail, "PNG").isNull());
    }
    // Sharing does not close the sheet, which is why both buttons could be tapped on the same
    // sheet pointer.
    EXPECT_EQ(tab_->navigator()->currentRoute()->page(), sheet);

    tapper_.tap(sheet->findChild<QWidget*>(QStringLiteral("shareCancel")));
    settle();
    // The same pointer shows that the page stayed alive under the sheet and was not built anew.
    EXPECT_EQ(shown<InviteUserShareNewPage>(), page);
    EXPECT_EQ(shares.size(), 2u);
}

TEST_F(InviteSharePagesTest, OnTheDesktopAShareFailsQuietlyAndThePageStaysAsItWas) {
    InviteUserShareNewPage* page = open<InviteUserShareNewPage>();
    ASSERT_NE(page, nullptr);
    // Taken before the sheet opens, so that the comparison at the end covers everything the failed
    // shares might have changed on the page.
    const QStringList before = textsOf(page);
    BottomModalSheet* sheet = openSheet(page);
    ASSERT_NE(sheet, nullptr);
    tapper_.tap(sheet->findChild<QWidget*>(QStringLiteral("shareToSession")));
    tapper_.tap(sheet->findChild<QWidget*>(QStringLiteral("shareToTimeline")));
    waitForTasks();
    settle();
    // The failure is silent: no message appears, and the sheet stays on top for another choice.
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_EQ(tab_->navigator()->currentRoute()->page(), sheet);
    EXPECT_EQ(textsOf(page), before);
}

TEST_F(InviteSharePagesTest, TheOldPageShowsTheStudyCodeAndWhatItsUsesEarned) {
    // Each use earns 100 coins, so 3 uses give 300 and the text "12" is read as a number and gives
    // 1200. A count that is no number falls back to 0, and an empty or missing code is shown as
    // "--".
    const struct {
        nlohmann::ordered_json profile;
        const char* code;
        const char* people;
        const char* coins;
    } cases[] = {
        {{{"coupon", "K7Q2PA"}, {"couponUsedTimes", 3}}, "K7Q2PA", "3人", "300学币"},
        {{{"coupon", "K7Q2PA"}, {"couponUsedTimes", "12"}}, "K7Q2PA", "12人", "1200学币"},
        {{{"coupon", ""}, {"couponUsedTimes", "三"}}, "--", "0人", "0学币"},
        {nlohmann::ordered_json::object(), "--", "0人", "0学币"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile.dump());
        // The save changes only the stored profile. The refresh is waited for before the page
        // opens, so that the page shows this case's profile and not the one before.
        ConstantStorage(sessionStore()).save(PreferenceKeys::user, c.profile);
        QCoro::waitFor(UserUtils::refreshUserProfile());
        InviteUserSharePage* page = open<InviteUserSharePage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(textOf(page, "studyCode"), QString::fromUtf8(c.code));
        EXPECT_EQ(textOf(page, "couponUsedTimes"), QString::fromUtf8(c.people));
        EXPECT_EQ(textOf(page, "couponCoins"), QString::fromUtf8(c.coins));
        EXPECT_TRUE(textsOf(page->appBar()).contains(QStringLiteral("分享送学币")));
        // A missing key yields null and the text "12" is not the number 3, so only the first case
        // is pictured.
        if (c.profile.value("couponUsedTimes", nlohmann::ordered_json()) == 3) {
            grab(QStringLiteral("old_page"));
        }
        ones().back();
        settle();
    }
    // The old page takes its numbers from the profile and never asks the invitation service.
    EXPECT_TRUE(server.requests(kInfoPath).isEmpty());
}

TEST_F(InviteSharePagesTest, TheOldPageSharesTheLetterWithTheUsersNameAndPortrait) {
    // The space and the & in the name, and the space in the portrait's address, would break the
    // link if they were not encoded.
    signIn({{"userId", "42"}, {"nickName", "小明 &"}});
    // The portrait comes from the social user's record and not from the profile, so it is stored
    // separately.
    ConstantStorage(sessionStore())
        .save(PreferenceKeys::socialUser, {{"onlineAvatar", "https://img.example/a b.png"}});
    recordShares();
    InviteUserSharePage* page = open<InviteUserSharePage>();
    ASSERT_NE(page, nullptr);
    // The buttons sit on the page itself, with no sheet to open. Timeline is tapped first, so the
    // recorded scenes must come in that order.
    tapper_.tap(page->findChild<QWidget*>(QStringLiteral("shareToTimeline")));
    tapper_.tap(page->findChild<QWidget*>(QStringLiteral("shareToSession")));
    waitForTasks();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].scene, WxScene::timeline);
    EXPECT_EQ(shares[1].scene, WxScene::session);
    for (const WxWebPageShare& share : shares) {
        EXPECT_EQ(share.title, QStringLiteral("Sonara邀请函"));
        EXPECT_EQ(share.description, QStringLiteral("你的好友送你100学币，邀请一起测试普通话"));
        // The expected address comes from the helper the link tests cover. The literal text
        // checked after it would still catch a mistake that the page and the helper had in common.
        EXPECT_EQ(share.webPage,
                  inviteLetterAddress(QStringLiteral("42"), QStringLiteral("小明 &"),
                                      QStringLiteral("https://img.example/a b.png")));
        EXPECT_TRUE(share.webPage.contains(QStringLiteral(
            "?userId=42&userName=%E5%B0%8F%E6%98%8E%20%26&avatarUrl=https%3A%2F%2F")));
        EXPECT_FALSE(QImage::fromData(share.thumbnail, "PNG").isNull());
    }
}

}  // namespace
