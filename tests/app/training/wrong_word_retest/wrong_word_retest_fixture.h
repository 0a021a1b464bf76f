#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QTest>

#include "base/base_audio_service.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "database/wrong_word_dao.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "http/network_session.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "new/route/navigator_wrapper.h"
#include "page/exam/wrong_word_retest/wrong_word_retest_provider.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/event_loop_settle.h"
#include "support/pinned_score_train_engine.h"
#include "support/route_test_pages.h"
#include "support/test_app_context.h"
#include "utils/ai_paper_utils.h"
#include "utils/file_utils.h"
#include "utils/string_utils.h"

inline constexpr int64_t kRetestNowMs = 1'765'900'000'000;
inline const QString kRetestUser = QStringLiteral("123");
inline const QString kRetestTestId = QStringLiteral("123_1765900000000");
inline const QString kRetestFrom = QStringLiteral("1.机考");

// A remaining word of a set as the set stores it: read wrongly in the paper.
inline DyeWordPin retestWord(const char* word, const char* pinyin, const char* dye, int64_t id) {
    DyeWordPin pin;
    pin.id = id;
    pin.paperId = QStringLiteral("123_1765000000000");
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    pin.dye = QString::fromLatin1(dye);
    pin.score = 50;
    pin.start = id * 1000;
    pin.ending = id * 1000 + 800;
    return pin;
}

// Six words of a mock exam: two read correctly at an earlier retest, four still remaining.
inline WrongWord retestSet() {
    WrongWord::InitArgs args;
    args.aiPaperId = QStringLiteral("123_1765000000000");
    args.allCount = 6;
    args.allWordList = {
        retestWord("你好", "nǐ,hǎo", "02", 1),    retestWord("再见", "zài,jiàn", "20", 2),
        retestWord("朋友", "péng,yǒu", "20", 3),  retestWord("学习", "xué,xí", "02", 4),
        retestWord("中国", "zhōng,guó", "12", 5), retestWord("花", "huā", "2", 6)};
    args.auFormat = QStringLiteral("mp3");
    args.correctCount = 2;
    args.createTime = 1'765'000'000'000;
    args.currentCorrectCount = 2;
    args.range = 7;
    args.remainingCount = 4;
    args.testCount = 1;
    args.type = 1;
    args.updateTime = 1'765'000'000'000;
    args.urlPath = QStringLiteral("zeltest/test_org/");
    WrongWord set = WrongWord::init(args);
    set.setCorrectWordList({args.allWordList[0], args.allWordList[1]});
    set.setRemainingWordList(
        {args.allWordList[2], args.allWordList[3], args.allWordList[4], args.allWordList[5]});
    return set;
}

// What the collection page hands the retest page: the remaining words as paragraphs, the
// reference text of the whole reading, words, and where the set was opened.
inline WrongWordRetestPageArgs retestArgsOf(const WrongWord& set) {
    DyeWordPinList marks;
    for (const DyeWordPin& word : set.getRemainingWordList()) {
        marks.push_back(std::make_shared<DyeWordPin>(word));
    }
    WrongWordRetestPageArgs args;
    args.wrongWord = set;
    args.from = kRetestFrom;
    args.paragraphs = AiPaperUtils::dyeWordPinConvertToParagraphs(marks);
    args.refText = StringUtils::processSubtitleByDwpList(marks);
    args.textType = 1;
    return args;
}

inline QStringList retestWords(const std::vector<DyeWordPin>& marks) {
    QStringList words;
    for (const DyeWordPin& mark : marks) {
        words << mark.word.value_or(QString());
    }
    return words;
}

// The retest against a fresh database and a signed-in learner, with the engine stand-in's
// pinned scores, a fixed clock for the test id, the context's timers on a virtual clock, the
// prompts on fake players and a tab navigator in a window with a dialog overlay. The result
// page is a stand-in that keeps what it was opened with.
class WrongWordRetestTest : public testing::Test {
protected:
    WrongWordRetestTest() : context(ownedScheduler(scheduler)) {
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(kRetestUser);
        context.useNetworkSession(session);
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
    }

    void SetUp() override {
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        provider().setEngine(engine);
        provider().setClock([this] { return nowMs; });
        host = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&key});
        tab = showExamTestTab(key, window.page);
        ones().clearPageNames();
        WrongWordResultPageBuilder::set([this](const WrongWordResultPageArgs& args) -> QWidget* {
            results.push_back(args);
            auto* page = new QWidget();
            page->setObjectName(QStringLiteral("resultStandIn"));
            return page;
        });
    }

    void TearDown() override {
        window.dismissAll();
        delete tab;
        releaseClosedRoutes();
        host.reset();
        settle();
        WrongWordResultPageBuilder::set({});
        WrongWordRetestPageBuilder::set({});
        provider().setEngine(nullptr);
        provider().setClock({});
    }

    static WrongWordRetestProvider& provider() {
        return globalProvider().readNotifier(wrongWordRetestProvider);
    }
    static const WrongWordRetestPageModel& model() { return provider().state(); }

    // The set stored as the collection page finds it, with its id.
    static WrongWord storedSet(WrongWord set = retestSet()) {
        WrongWordDao dao(appContext().database());
        const int64_t id = dao.insertWrongWord(set);
        return *dao.getWrongWordById(id);
    }

    // Every task ends and the event loop is quiet.
    void settle() {
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        window.settleShows();
        settleEventLoop();
        releaseClosedRoutes();
    }

    // The context's clock moves on by `ms`, one second at a time as a count-down sees it.
    void advance(qint64 ms) {
        while (ms > 0) {
            const qint64 step = std::min<qint64>(ms, 1000);
            advanceAndSettle(*scheduler, step);
            ms -= step;
        }
        advanceAndSettle(*scheduler, 0);
    }

    Navigator* navigator() const { return tab->navigator(); }

    template <class Page>
    Page* waitForTop() const {
        Page* page = nullptr;
        // A page that never comes is null.
        (void)QTest::qWaitFor(
            [&] {
                const Route* route = navigator()->currentRoute();
                if (route && route->page()) {
                    page = qobject_cast<Page*>(route->page());
                    if (!page) {
                        page = route->page()->findChild<Page*>();
                    }
                }
                return page != nullptr;
            },
            5000);
        return page;
    }

    // Whether the result stand-in is the page on top.
    bool topIsResult() const {
        const Route* route = navigator()->currentRoute();
        if (!route || !route->page()) {
            return false;
        }
        return route->page()->objectName() == u"resultStandIn" ||
               route->page()->findChild<QWidget*>(QStringLiteral("resultStandIn")) != nullptr;
    }

    static std::vector<PinnedScoreTrainEngine::PartScores> mixedReading() {
        // 朋友 right; 学习 with the second tone wrong; 中国 right; 花 wrong throughout.
        return {{95, 95, 95}, {95, 95, 95}, {95, 95, 95}, {95, 95, 40},
                {95, 95, 95}, {95, 95, 95}, {50, 50, 50}};
    }

    FakeMediaScheduler* scheduler = nullptr;
    TestAppContext context;
    OverlayWindow window{QSize(432, 864)};
    NavigatorKey key;
    std::unique_ptr<FakeMainTabHost> host;
    NavigatorWrapper* tab = nullptr;
    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
    int64_t nowMs = kRetestNowMs;
    std::vector<WrongWordResultPageArgs> results;
    ClogTail log;
};
