/*
 * Opens the wrong-word collection page inside a real Navigator and supplies the sets, the learner,
 * the settings and the clock for it. A set is stored through WrongWordDao and then handed to
 * open(), which pushes the page and moves the clock in two steps: 0 ms for the ready step and 500
 * ms for the dialog checks. The page can read its row again, so a test that changes a set has to
 * write the row as well. SetUp installs builders and a navigator source that hold `this`, and
 * TearDown has to take them out again.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "config/size_config.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "database/wrong_word_dao.h"
#include "entity/online_param_model.h"
#include "entity/wrong_word.h"
#include "framework/app_context.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "new/utils/session_services.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/wrong_word_retest/wrong_word_collect_page.h"
#include "service/online_args/online_param_provider.h"
#include "support/controls_tap.h"
#include "support/default_online_params.h"
#include "support/dialog_overlay_fixture.h"
#include "support/event_loop_settle.h"
#include "support/exam_home_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"
#include "support/text_view_fixture.h"

// The collection page on a phone-sized window: a tab navigator under the window's dialog
// overlay, the learner "1" signed in, a fresh database, the retest switched on with its
// built-in values, and the page's own steps on a clock the test moves. The retest page is a
// plain page that records what it was opened with.
class WrongWordCollectTest : public TextViewTest {
protected:
    void SetUp() override {
        TextViewTest::SetUp();
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(432, 864), 1.0};
        });
        registerDefaultOnlineParams();
        initializeEntityRegistry();
        // A failure here ends SetUp and skips the test body, but gtest still runs TearDown.
        // `navigator` is null at that point, which delete accepts.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        signIn(QStringLiteral("1"));
        useSwitches(WrongWordRetestModel{});

        Navigator::Options options;
        options.key = &key;
        // Named routes get an empty widget. The initial "/" is such a route, so the navigator
        // counts 1 before a test opens anything, 2 with the collection page and 3 with the retest
        // on top.
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings, new QWidget());
        };
        options.initialRoute = QStringLiteral("/");
        navigator = new Navigator(options, &window.window);
        navigator->setGeometry(window.window.rect());
        navigator->show();
        window.overlay->raise();
        // The source hands out the address of a fixture member, so it must be cleared before the
        // fixture goes.
        testNavigation().setCurrentDesktopNavigatorSource([this] { return &key; });
        WrongWordCollectPageBuilder::set([this](const WrongWordCollectPageArgs& args) {
            return new WrongWordCollectPage(trainingServices(), args, delays);
        });
        WrongWordRetestPageBuilder::set([this](const WrongWordRetestPageArgs& args) {
            retest = args;
            return new QWidget;
        });
    }

    void TearDown() override {
        while (window.overlay->hasOpenDialog()) {
            window.overlay->dismiss();
            window.settleShows();
        }
        // Deleted by hand, with the pages on it, while `delays` and `key` still exist. Left to its
        // parent `window`, it would go after both, because members are destroyed in reverse order
        // of declaration.
        delete navigator;
        releaseClosedRoutes();
        testNavigation().setCurrentDesktopNavigatorSource({});
        WrongWordCollectPageBuilder::set({});
        WrongWordRetestPageBuilder::set({});
        ones().clearPageNames();
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    static void signIn(const QString& userId) {
        sessionStore().putObject(PreferenceKeys::userInfo,
                                 nlohmann::ordered_json{{"userId", userId.toStdString()}});
    }

    // nullopt stands for settings that are absent. A given model is switched on here, so tests can
    // pass a default one and change just the fields they care about.
    static void useSwitches(std::optional<WrongWordRetestModel> switches) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel model = remote.state();
        if (switches) {
            switches->switchStr = QStringLiteral("on");
        }
        model.wrong_word_retest = std::move(switches);
        remote.setState(std::move(model));
    }

    // A wrong mark of `word`.
    static DyeWordPin mark(const QString& word, const QString& pinyin, const QString& dye) {
        DyeWordPin pin = DyeWordPin::fromWordAndPinyin(word, pinyin);
        pin.dye = dye;
        pin.pinDye = QStringLiteral("002");
        pin.score = 40;
        return pin;
    }

    // The order and the number matter to the tests: they expect 5 in texts and grids, and one
    // splits the list into the first three and the last two.
    static std::vector<DyeWordPin> fiveMarks() {
        return {mark(QStringLiteral("花"), QStringLiteral("huā"), QStringLiteral("2")),
                mark(QStringLiteral("草"), QStringLiteral("cǎo"), QStringLiteral("1")),
                mark(QStringLiteral("朋友"), QStringLiteral("péng,you"), QStringLiteral("02")),
                mark(QStringLiteral("明白"), QStringLiteral("míng,bai"), QStringLiteral("12")),
                mark(QStringLiteral("水"), QStringLiteral("shuǐ"), QStringLiteral("2"))};
    }

    // A stored set that was never retested, of a mock exam (type 1) unless told.
    static WrongWord storedSet(int64_t type = 1, std::vector<DyeWordPin> words = fiveMarks()) {
        WrongWord::InitArgs args;
        args.aiPaperId = QStringLiteral("1_paper");
        // Counted before the next line moves the words out. After the move the size could no
        // longer be relied on.
        args.allCount = static_cast<int64_t>(words.size());
        args.allWordList = std::move(words);
        args.auFormat = QStringLiteral("mp3");
        args.correctCount = 0;
        args.currentCorrectCount = 0;
        args.hasShowedClearTip = 0;
        args.range = 7;
        // Nothing is eliminated yet, so with the default words all 5 of 5 remain.
        args.remainingCount = args.allCount;
        args.resetTimes = 0;
        args.testCount = 0;
        args.type = type;
        WrongWord set = WrongWord::init(args);
        // The id of the inserted row is put on the returned set. Later updates and
        // getWrongWordById() find the row by it.
        set.id = WrongWordDao(appContext().database()).insertWrongWord(set);
        return set;
    }

    // The set after retests that eliminated every word.
    static WrongWord eliminated(WrongWord set) {
        // With five words the counts become 5 correct and 0 remaining, and the texts follow: the
        // correct list takes over the whole list and the remaining one is emptied. The set is a
        // by-value copy, so the caller's own still has the old counts while the row has the new
        // ones.
        set.correctCount = set.allCount;
        set.remainingCount = 0;
        set.testCount = 2;
        set.correctWordListStr = set.allWordListStr;
        set.remainingWordListStr = QString();
        WrongWordDao(appContext().database()).updateWrongWord(set);
        return set;
    }

    // Opens the page on the navigator and lets its first frame and its ready step pass; the
    // dialog checks wait for `checks`.
    WrongWordCollectPage* open(const WrongWord& set, bool checks = true) {
        ones().to(WrongWordCollectPageBuilder::pageOf({{set, QStringLiteral("1.机考")}},
                                                      QStringLiteral("WrongWordCollectPage")));
        settleEventLoop();
        // Null when there is no route or the top page is of another type, which is why callers
        // assert on the result.
        auto* page = navigator->routes().isEmpty()
                         ? nullptr
                         : qobject_cast<WrongWordCollectPage*>(navigator->routes().last()->page());
        // An advance by 0 ms runs what is due at once, which is the ready step. The dialog checks
        // need the further 500 ms, so with `checks` false no dialog of theirs can cover the page.
        delays.advance(std::chrono::milliseconds(0));
        settleEventLoop();
        if (checks) {
            delays.advance(std::chrono::milliseconds(500));
            window.settleShows();
        }
        return page;
    }

    QStringList openTags() const { return window.openTags(); }

    // The texts under `root`, joined by "|".
    static QString textsOf(const QWidget* root) {
        return root ? examHomeTexts(root).join(u'|') : QString();
    }

    OverlayWindow window{QSize(432, 864)};
    ManualDelayScheduler delays;
    NavigatorKey key;
    Navigator* navigator = nullptr;
    ControlsTapper tapper;
    // Empty until the retest page is built, so a value proves that the retest was opened.
    std::optional<WrongWordRetestPageArgs> retest;
};
