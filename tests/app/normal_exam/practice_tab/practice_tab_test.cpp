/*
 * Tests the practice tab from its plain helper functions up to taps on the live page. The first
 * two tests call the tile list and sound name helpers directly. The PracticeTabTest cases write
 * rankings, word lists, averages or settings into the global providers, let the page settle, and
 * then read its tiles and tap them. Pages opened through registered builders are replaced by empty
 * named widgets whose arguments are recorded, while the trainer, the pronunciation table and the
 * training records open as real pages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QFile>
#include <QScrollArea>

#include "common/provider/app_providers.h"
#include "common/provider/practice_provider.h"
#include "entity/phoneme_tips_model.h"
#include "entity/train_data.h"
#include "entity/train_setting_entity.h"
#include "framework/global_providers.h"
#include "lib_base/click/click_debounce.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/compare_chapter_list_desk_top_page_builder.h"
#include "new/base/page_builders/frequent_word_windows_page_builder.h"
#include "new/base/page_builders/machine_exam_desktop_page_builder.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "page/exam/pronunciation_table/pronunciation_train_provider.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "page/windows/practice/page/practice_tab/practice_sound_names.h"
#include "page/windows/practice/page/practice_tab/practice_train_items.h"
#include "page/windows/practice/page/practice_windows_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_table_desktop_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_train_desktop_page.h"
#include "page/windows/practice/page/train_record_desktop_page.h"
#include "service/online_args/online_param_provider.h"
#include "support/course_pages_fixture.h"
#include "support/utils_fixed_clock.h"

namespace {

using T = BasicTrainType;

// The groups come in the order flat tongue, nasal, nl/hf, jqx, other, tone, the same order the
// tiles take when nothing has been trained. Six values are required, since `at` throws on a
// shorter list.
TrainData trainAverages(double all, std::vector<double> groups) {
    TrainData data;
    data.avgScore = all;
    data.avgZcsScore = groups.at(0);
    data.avgNasalScore = groups.at(1);
    data.avgNlhfScore = groups.at(2);
    data.avgJqxScore = groups.at(3);
    data.avgOtherScore = groups.at(4);
    data.avgToneScore = groups.at(5);
    return data;
}

// The first pair limits the weak tag, by number of tiles and by score; the second pair does the
// same for the strong tag. Both texts are fixed, so the tests can tell the tags apart by wording.
TrainSettingEntity tagSettings(int64_t tagCount, int64_t numF, int64_t tagCount1, int64_t numF1) {
    TrainSettingEntity setting;
    setting.tagCount = tagCount;
    setting.numF = numF;
    setting.text = QStringLiteral("薄弱");
    setting.tagCount1 = tagCount1;
    setting.numF1 = numF1;
    setting.text1 = QStringLiteral("擅长");
    return setting;
}

// Stands for the pages the tab opens through registered builders.
QWidget* standInPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// A tap at the guard's current time.
void tapNow(QWidget* control) {
    // The click lands on the centre in the control's own coordinates, and processEvents then
    // delivers what it posted without waiting for time to pass.
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    QCoreApplication::processEvents();
}

}  // namespace

// The six group tiles are sorted by ascending average, so the weakest comes first, and tags are
// then given from both ends within the limits of the settings. A group with an average of 0 can
// lead the order but gets no tag.
TEST(PracticeTrainItemsTest, TilesAreOrderedAndTaggedByTheAveragesAndTheSettings) {
    // With averages 55, 0, 70, 90, 65, 85 the weak limit of 60 takes in only the 55, as the 0 is
    // passed over, so one of two weak tags is used. Above 80 stand 85 and 90, and the single
    // strong tag goes to the 90.
    const TrainSettingEntity example = tagSettings(2, 60, 1, 80);
    // Ten weak tags are allowed for six groups, which checks that the count is kept within the
    // list. Only the tone's 50 is tagged, as the other groups are at 0.
    const TrainSettingEntity wide = tagSettings(10, 60, 0, 80);
    const struct Case {
        const char* name;
        TrainData data;
        const TrainSettingEntity* setting;
        std::vector<T> order;   // after 综合训练 and 单项训练
        std::vector<int> tags;  // in that order
    } cases[] = {
        {"scores and settings",
         trainAverages(66, {55, 0, 70, 90, 65, 85}),
         &example,
         {T::nasalSound, T::flatTongue, T::other, T::nlhf, T::tone, T::jqx},
         {0, -1, 0, 0, 0, 1}},
        {"never trained",
         trainAverages(0, {0, 0, 0, 0, 0, 0}),
         &example,
         {T::flatTongue, T::nasalSound, T::nlhf, T::jqx, T::other, T::tone},
         {0, 0, 0, 0, 0, 0}},
        {"no remote settings",
         trainAverages(66, {55, 0, 70, 90, 65, 85}),
         nullptr,
         {T::nasalSound, T::flatTongue, T::other, T::nlhf, T::tone, T::jqx},
         {0, 0, 0, 0, 0, 0}},
        {"a tone score alone orders, equal scores keep their places, counts stay in the list",
         trainAverages(50, {0, 0, 0, 0, 0, 50}),
         &wide,
         {T::flatTongue, T::nasalSound, T::nlhf, T::jqx, T::other, T::tone},
         {0, 0, 0, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PracticeTrainItem> items = practiceTrainItems(c.data, c.setting);
        // Two fixed tiles come first, followed by the six groups.
        ASSERT_EQ(items.size(), 8u);
        EXPECT_EQ(items[0].type, T::all);
        EXPECT_EQ(items[0].name, QStringLiteral("综合训练"));
        EXPECT_EQ(items[0].score, c.data.avgScore);
        EXPECT_EQ(items[1].type, T::single);
        EXPECT_EQ(items[1].icon, QStringLiteral("assets/image/train/train_ic_sole.png"));
        // The overall and single tiles stay untagged whatever the settings say.
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(items[i].tag, 0);
            EXPECT_TRUE(items[i].tagText.isEmpty());
        }
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            SCOPED_TRACE(i);
            // Skips the two fixed tiles, so c.order[0] is compared with items[2].
            const PracticeTrainItem& item = items[i + 2];
            EXPECT_EQ(item.type, c.order[i]);
            EXPECT_EQ(item.tag, c.tags[i]);
            // The sign picks the wording: negative is weak, positive is strong, and 0 has to leave
            // the text empty.
            EXPECT_EQ(item.tagText, c.tags[i] == 0  ? QString()
                                    : c.tags[i] < 0 ? QStringLiteral("薄弱")
                                                    : QStringLiteral("擅长"));
        }
    }
    // Equal averages and no settings leave the tiles in their built-in order, which pins down
    // every name and its place.
    const std::vector<PracticeTrainItem> fixed =
        practiceTrainItems(trainAverages(0, {0, 0, 0, 0, 0, 0}), nullptr);
    QStringList names;
    for (const PracticeTrainItem& item : fixed) {
        names << item.name;
    }
    EXPECT_EQ(names, (QStringList{"综合训练", "单项训练", "平翘舌", "前后鼻音", "nl/hf", "jqx",
                                  "其他", "声调"}));
}

// A ranked sound is first turned into the name it is filed under, which leads to both picture and
// tip: "ueng(ong)" becomes "ong" and shows ong.jpg. The picture name also writes ü as v, so "üan"
// keeps its name for the tip but shows van.jpg.
TEST(PracticeSoundNamesTest, RankedNamesFindThePictureAndTipOfTheSoundTheyWrite) {
    const struct {
        const char* item;
        const char* filed;
        const char* picture;
    } cases[] = {
        {"o(uo)", "o", "o"},       {"ueng(ong)", "ong", "ong"},
        {"iou", "iu", "iu"},       {"uen", "un", "un"},
        {"uei", "ui", "ui"},       {"zh", "zh", "zh"},
        {"\u00fc", "\u00fc", "v"}, {"\u00fcan", "\u00fcan", "van"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromUtf8(c.item);
        EXPECT_EQ(PronunciationTrainProvider::changePronunciation(item),
                  QString::fromUtf8(c.filed));
        EXPECT_EQ(practiceSoundPicture(item),
                  QStringLiteral("assets/image/compare_course/pronounce/") +
                      QString::fromLatin1(c.picture) + QStringLiteral(".jpg"));
        EXPECT_EQ(practiceSoundTip(item),
                  pronunciationTipMap().value(QString::fromUtf8(c.filed)).value_or(QString()));
        // The comparison above would also hold with an empty string on both sides, because
        // value_or hides a missing entry, so the tip must be shown to exist.
        EXPECT_FALSE(practiceSoundTip(item).isEmpty());
    }
    // Every initial and final the ranking can name has its picture and tip.
    for (const QString& sound :
         home_catalogue::pronunciationInitials() + home_catalogue::pronunciationFinals()) {
        SCOPED_TRACE(sound.toStdString());
        // Checks the resource itself, as a well-formed path alone would not show that the picture
        // is there.
        EXPECT_TRUE(QFile::exists(assetResourcePath(practiceSoundPicture(sound))));
        EXPECT_FALSE(practiceSoundTip(sound).isEmpty());
    }
}

// The practice tab on its route inside the main window, its watched states set by the test,
// the pages it opens through builders stood in for.
class PracticeTabTest : public CoursePagesTest {
protected:
    // Each builder lambda records into this fixture through `this`, so it may stay registered only
    // as long as the fixture lives.
    void SetUp() override {
        CoursePagesTest::SetUp();
        FrequentWordWindowsPageBuilder::set([this](const FrequentWordWindowsPageArgs& args) {
            frequentOpened.push_back(args);
            return standInPage("FrequentWordStandIn");
        });
        MachineExamDesktopPageBuilder::set([this](const MachineExamDesktopPageArgs& args) {
            mockExamOpened.push_back(args);
            return standInPage("MachineExamStandIn");
        });
        // The list page's arguments are not kept; the tests need only the number of times it was
        // opened.
        CompareChapterListDeskTopPageBuilder::set([this](const CompareChapterListDeskTopPageArgs&) {
            ++compareListOpened;
            return standInPage("CompareListStandIn");
        });
        CompareCourseVideoDeskTopPageBuilder::set(
            [this](const CompareCourseVideoDeskTopPageArgs& args) {
                compareOpened.push_back(args.courseInfo);
                return standInPage("CompareVideoStandIn");
            });
    }
    void TearDown() override {
        // Dialogs are dismissed one at a time, each settled before the next check, and all of them
        // are gone before the base takes the window down.
        while (overlay.overlay->hasOpenDialog()) {
            overlay.overlay->dismiss();
            overlay.settleShows();
        }
        // The builders are set globally and hold a pointer to this fixture, so leaving one in
        // place would let a later test call into a destroyed object.
        FrequentWordWindowsPageBuilder::set({});
        MachineExamDesktopPageBuilder::set({});
        CompareChapterListDeskTopPageBuilder::set({});
        CompareCourseVideoDeskTopPageBuilder::set({});
        CoursePagesTest::TearDown();
    }

    // Callers check the result for null before using the page.
    PracticeWindowsPage* openTab() {
        return openByRoute<PracticeWindowsPage>(QStringLiteral("/tab3/training"));
    }

    // Only the two rankings are replaced in a copy of the home state. Both are written on each
    // call, so an empty list clears what an earlier call set. The page has to settle before its
    // tiles are read.
    static void setRankings(QStringList sounds, QStringList pairs) {
        HomeProvider& home = globalProvider().readNotifier(homeProvider);
        HomeModel next = home.state();
        next.trainPagePronunciationSort = std::move(sounds);
        next.trainPageCompareCourseSort = std::move(pairs);
        home.setState(std::move(next));
    }

    // Starts from a fresh model, so nothing of the previous state survives. The counts go to flat
    // tongue, nasal, nl/hf, jqx and other in that order, at most five of them; a shorter vector
    // leaves the remaining lists empty. The words themselves are blank, as the tests look only at
    // how many there are.
    static void setFrequentWords(bool loaded, std::vector<int> counts = {0, 0, 0, 0, 0}) {
        FrequentWordModel next;
        next.isDataLoaded = loaded;
        std::vector<TestWord>* lists[] = {&next.flatTongueWords, &next.noseWords, &next.nlhfWords,
                                          &next.jqxWords, &next.otherWords};
        for (std::size_t i = 0; i < counts.size(); ++i) {
            lists[i]->resize(std::size_t(counts[i]));
        }
        globalProvider().readNotifier(frequentWordProvider).setState(std::move(next));
    }

    // The page on top of the tab's navigator.
    QWidget* topPage() const {
        Route* route = examNavigator()->currentRoute();
        return route ? route->page() : nullptr;
    }
    template <class Page>
    Page* topPageOf() const {
        // The route's page may be the wanted one or may contain it, so both are tried. Null means
        // there is no route or that another kind of page is on top.
        QWidget* page = topPage();
        if (auto* direct = qobject_cast<Page*>(page)) {
            return direct;
        }
        return page ? page->findChild<Page*>() : nullptr;
    }

    // The whole tab, scrolled parts included.
    void grabTab(PracticeWindowsPage* page, const QString& name) {
        // Pending changes are settled first, and the scroll area's inner widget is grabbed in
        // place of its viewport, which would show only the visible part. A failed ASSERT here
        // leaves this helper but not the calling test.
        settle();
        auto* scroll = qobject_cast<QScrollArea*>(page->contentView());
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(saveControlGrab(*scroll->widget(), name));
    }

    // The pop is settled before closed routes are released, so the next topPageOf looks at the tab
    // and not at the page just left.
    void closeTop() {
        examNavigator()->pop();
        settle();
        releaseClosedRoutes();
    }

    // Entries are added in the order the pages open. A test that counts the effect of one tap
    // clears the list beforehand.
    std::vector<FrequentWordWindowsPageArgs> frequentOpened;
    std::vector<MachineExamDesktopPageArgs> mockExamOpened;
    std::vector<CompareCourseRecord> compareOpened;
    int compareListOpened = 0;
};

// Tiles keep the order of the ranking, and the weak tag depends on position alone: the first three
// carry it, or all of them when there are fewer.
TEST_F(PracticeTabTest, RankedSoundsAndPairsShowTilesWithTheWeakTagOnTheFirstThree) {
    PracticeWindowsPage* page = openTab();
    ASSERT_NE(page, nullptr);
    const QStringList sounds{"ueng(ong)", "zh", "an", "uei", "o(uo)", "b", "iou", "ch", "ing", "r"};
    const QStringList pairs{"z-zh", "n-l"};
    setRankings(sounds, pairs);
    settle();

    const QList<PracticeRecommendTile*> tiles = page->pronunciationTiles();
    ASSERT_EQ(tiles.size(), sounds.size());
    // The placeholder tile and the ranked tiles exclude each other.
    EXPECT_EQ(page->zeroBasisTile(), nullptr);
    for (int i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i]->content().title, sounds[i]);
        // The flag in the tile's content and the tag widget itself are checked separately, since
        // the flag could be right with no tag shown.
        EXPECT_EQ(tiles[i]->content().weak, i < 3);
        EXPECT_EQ(tiles[i]->weakTag() != nullptr, i < 3);
    }
    EXPECT_EQ(tiles[0]->content().picture,
              QStringLiteral("assets/image/compare_course/pronounce/ong.jpg"));
    EXPECT_EQ(tiles[0]->content().text, pronunciationTipMap().value("ong").value_or(QString()));

    const QList<PracticeRecommendTile*> compare = page->compareTiles();
    ASSERT_EQ(compare.size(), 2);
    EXPECT_EQ(page->comparePanel(), nullptr);
    // With two pairs both positions are below three, so each tile is tagged.
    for (PracticeRecommendTile* tile : compare) {
        EXPECT_NE(tile->weakTag(), nullptr);
    }
    EXPECT_EQ(compare[0]->content().title, QStringLiteral("z-zh"));
    grabTab(page, QStringLiteral("practice_tab_ranked"));

    // A final opens the trainer on the finals, an initial on the initials; both name the item.
    const struct {
        int tile;
        int trainType;
        const char* item;
    } opens[] = {{0, 1, "ueng(ong)"}, {1, 0, "zh"}};
    for (const auto& c : opens) {
        SCOPED_TRACE(c.item);
        // The tile is fetched from the page again on each pass, so a rebuild after the previous
        // page closed cannot leave a stale pointer in use.
        tapper.tap(page->pronunciationTiles().at(c.tile)->tapArea());
        settle();
        auto* trainer = topPageOf<PronunciationTrainDesktopPage>();
        ASSERT_NE(trainer, nullptr);
        EXPECT_EQ(trainer->arguments().trainType, c.trainType);
        EXPECT_EQ(trainer->arguments().item, QString::fromUtf8(c.item));
        closeTop();
    }
    tapper.tap(page->compareTiles().at(1)->tapArea());
    settle();
    ASSERT_EQ(compareOpened.size(), 1u);
    // Tile 1 must hand over the second pair, "n-l", and not the first of the ranking.
    EXPECT_EQ(compareOpened.front().title, QStringLiteral("n-l"));
    closeTop();

    // Two ranked items only: both carry the tag.
    setRankings({"c", "en"}, {});
    settle();
    ASSERT_EQ(page->pronunciationTiles().size(), 2);
    for (PracticeRecommendTile* tile : page->pronunciationTiles()) {
        EXPECT_NE(tile->weakTag(), nullptr);
    }
}

// With both rankings empty each section shows a placeholder with a way on: the zero basis tile
// opens the pronunciation table and the compare panel offers the mock exam. The buttons for the
// full lists work without a ranking too.
TEST_F(PracticeTabTest, WithoutRankingsThePlaceholdersOpenTheTableAndTheMockExam) {
    PracticeWindowsPage* page = openTab();
    ASSERT_NE(page, nullptr);
    setRankings({}, {});
    settle();
    EXPECT_TRUE(page->pronunciationTiles().isEmpty());
    ASSERT_NE(page->zeroBasisTile(), nullptr);
    EXPECT_TRUE(page->compareTiles().isEmpty());
    ASSERT_NE(page->comparePanel(), nullptr);
    const QStringList texts = textsUnder(page);
    for (const char* text :
         {"推荐学习", "易错音节学习", "零基础教学", "常错字词学习", "易错对比语音学习",
          "对比音专项", "模拟机考， 测一测你的发音", "基础训练", "训练记录", "专项强化学习"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    grabTab(page, QStringLiteral("practice_tab_unranked"));

    // The static_cast is unchecked, so zeroBasisTile has to return a PracticeRecommendTile here;
    // the null check above does not prove the type.
    tapper.tap(static_cast<PracticeRecommendTile*>(page->zeroBasisTile())->tapArea());
    settle();
    EXPECT_NE(topPageOf<PronunciationTableDesktopPage>(), nullptr);
    closeTop();
    tapper.tap(page->mockExamButton());
    settle();
    ASSERT_EQ(mockExamOpened.size(), 1u);
    // Opened from this tab the exam belongs to no task, so neither the task page flag nor a task
    // id may be passed.
    EXPECT_FALSE(mockExamOpened.front().fromTaskPage);
    EXPECT_FALSE(mockExamOpened.front().taskId.has_value());
    closeTop();
    tapper.tap(page->pronunciationAllButton());
    settle();
    auto* trainer = topPageOf<PronunciationTrainDesktopPage>();
    ASSERT_NE(trainer, nullptr);
    // Without a chosen sound the trainer starts on the initials, type 0, with no item named.
    EXPECT_EQ(trainer->arguments().trainType, 0);
    EXPECT_TRUE(trainer->arguments().item.isEmpty());
    closeTop();
    tapper.tap(page->compareAllButton());
    settle();
    EXPECT_EQ(compareListOpened, 1);
}

// Until the state is marked as loaded the card shows the loading text and has no buttons.
// Afterwards there is one tile for each of the five classes, with its word count.
TEST_F(PracticeTabTest, TheFrequentWordCardWaitsForItsStateAndOpensEachClass) {
    PracticeWindowsPage* page = openTab();
    ASSERT_NE(page, nullptr);
    setFrequentWords(false);
    settle();
    ASSERT_NE(page->frequentLoadingText(), nullptr);
    EXPECT_TRUE(textsUnder(page).contains(QStringLiteral("数据加载中")));
    EXPECT_EQ(page->frequentAllButton(), nullptr);
    EXPECT_EQ(page->frequentRecordsButton(), nullptr);

    // The counts differ from class to class, so a tile wired to the wrong list shows up. The 0
    // checks that an empty class still gets a tile that can be opened.
    setFrequentWords(true, {3, 0, 2, 5, 1});
    settle();
    EXPECT_EQ(page->frequentLoadingText(), nullptr);
    ASSERT_NE(page->frequentAllButton(), nullptr);
    ASSERT_NE(page->frequentRecordsButton(), nullptr);
    const QList<PracticeFrequentTile*> tiles = page->frequentTiles();
    ASSERT_EQ(tiles.size(), 5);
    const struct {
        const char* name;
        int count;
        BasicTrainType type;
    } expected[] = {{"平翘舌", 3, T::flatTongue},
                    {"前后鼻音", 0, T::nasalSound},
                    {"nl/hf", 2, T::nlhf},
                    {"jqx", 5, T::jqx},
                    {"其他", 1, T::other}};
    for (int i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i]->name(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(tiles[i]->count(), expected[i].count);
        EXPECT_TRUE(textsUnder(tiles[i]).contains(QString::number(expected[i].count) + "个"));
        // Cleared on each pass, so the size of 1 below counts this tap alone.
        frequentOpened.clear();
        tapper.tap(page->frequentTiles().at(i)->tapArea());
        settle();
        ASSERT_EQ(frequentOpened.size(), 1u);
        EXPECT_EQ(frequentOpened.front().type, expected[i].type);
        EXPECT_EQ(frequentOpened.front().tabIndex, 0);
        closeTop();
    }
    frequentOpened.clear();
    tapper.tap(page->frequentAllButton());
    settle();
    ASSERT_EQ(frequentOpened.size(), 1u);
    // The button for all words names no class of its own and opens on the first one, flat tongue.
    EXPECT_EQ(frequentOpened.front().type, T::flatTongue);
    closeTop();
}

TEST_F(PracticeTabTest, TheRecordLinksOpenTheTrainingRecordsOnTheirTab) {
    PracticeWindowsPage* page = openTab();
    ASSERT_NE(page, nullptr);
    // The frequent records button exists only once the word state is loaded, so this has to
    // precede the taps.
    setFrequentWords(true);
    settle();
    const struct {
        // A pointer to the accessor is stored and not the button itself, so each pass asks the
        // page for its current button.
        QWidget* (PracticeWindowsPage::*link)() const;
        TestResultType type;
    } cases[] = {
        {&PracticeWindowsPage::trainRecordsButton, TestResultType::basicTrain},
        {&PracticeWindowsPage::frequentRecordsButton, TestResultType::intensityTrain},
    };
    for (const auto& c : cases) {
        tapper.tap((page->*c.link)());
        settle();
        auto* records = topPageOf<TrainRecordDesktopPage>();
        ASSERT_NE(records, nullptr);
        EXPECT_EQ(records->recordType(), c.type);
        closeTop();
    }
}

TEST_F(PracticeTabTest, BasicTrainingTilesShowTheAveragesOrderAndOpenTheirDialogs) {
    PracticeWindowsPage* page = openTab();
    ASSERT_NE(page, nullptr);
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    OnlineParamModel params = remote.state();
    // These settings and the averages below repeat the first case of the tile list test, so the
    // live page must show the order and tags found there.
    params.train_setting = tagSettings(2, 60, 1, 80);
    remote.setState(std::move(params));
    Practice& practice = globalProvider().readNotifier(practiceProvider);
    PracticeModel trained = practice.state();
    trained.trainData = trainAverages(66, {55, 0, 70, 90, 65, 85});
    practice.setState(std::move(trained));
    settle();

    const QList<PracticeTrainTile*> tiles = page->trainTiles();
    QStringList names;
    QStringList tags;
    for (const PracticeTrainTile* tile : tiles) {
        names << tile->item().name;
        // The text counts only where a chip is really shown; a tile without one adds an empty
        // string, which keeps tags and names aligned by index.
        tags << (tile->tagChip() ? tile->item().tagText : QString());
    }
    EXPECT_EQ(names, (QStringList{"综合训练", "单项训练", "前后鼻音", "平翘舌", "其他", "nl/hf",
                                  "声调", "jqx"}));
    // Flat tongue at 55 is weak and jqx at 90 is strong. The tone's 85 also passes 80, but the one
    // strong tag is already taken.
    EXPECT_EQ(tags, (QStringList{"", "", "", "薄弱", "", "", "", "擅长"}));
    grabTab(page, QStringLiteral("practice_tab_basic_training"));

    const struct {
        // Tile 1 is the single training tile, and tile 3 is flat tongue, standing for the groups.
        int tile;
        const char* tag;
    } opens[] = {{1, "single_train_dialog"}, {3, "train_setting_dialog"}};
    for (const auto& c : opens) {
        SCOPED_TRACE(c.tag);
        tapper.tap(page->trainTiles().at(c.tile)->tapArea());
        overlay.settleShows();
        EXPECT_EQ(overlay.openTags(), QStringList{QString::fromLatin1(c.tag)});
        // Each dialog is closed before the next tap, so that openTags lists only the one that tap
        // opened.
        while (overlay.overlay->hasOpenDialog()) {
            overlay.overlay->dismiss();
            overlay.settleShows();
        }
    }

    // Without remote settings nothing is tagged.
    params = remote.state();
    // The state is read again because `params` was moved from above. Dropping the settings must
    // remove the chips from tiles that already had them.
    params.train_setting.reset();
    remote.setState(std::move(params));
    settle();
    for (const PracticeTrainTile* tile : page->trainTiles()) {
        EXPECT_EQ(tile->tagChip(), nullptr) << tile->item().name.toStdString();
    }
}

// The guard covers the tab as a whole: a tap on one tile also blocks a tap on another within the
// interval.
TEST_F(PracticeTabTest, ASecondTapInsideTheClickGuardOpensNothing) {
    PracticeWindowsPage* page = openTab();
    ASSERT_NE(page, nullptr);
    setFrequentWords(true, {1, 1, 1, 1, 1});
    settle();
    // Taken before the taps, so that exactly one added route can be proved, beside the single
    // builder call.
    const qsizetype routes = examNavigator()->routes().size();
    // The clock stands still, so both taps carry the same time and the gap is 0 ms however slowly
    // the machine runs.
    FixedClock guard(FixedClock::at(QDateTime(QDate(2102, 1, 1), QTime(8, 0))));
    ClickDebounce& debounce = ClickDebounce::of(page);
    debounce.setClock(&guard);
    tapNow(page->frequentTiles().at(0)->tapArea());
    tapNow(page->frequentTiles().at(3)->tapArea());
    settle();
    ASSERT_EQ(frequentOpened.size(), 1u);
    EXPECT_EQ(frequentOpened.front().type, T::flatTongue);
    EXPECT_EQ(examNavigator()->routes().size(), routes + 1);
    closeTop();
    // One millisecond past the interval avoids depending on how the guard treats the exact limit.
    // The jqx tile that was ignored before must now open.
    guard.set(guard.now() + std::chrono::milliseconds(ClickDebounce::kIntervalMs + 1));
    tapNow(page->frequentTiles().at(3)->tapArea());
    settle();
    ASSERT_EQ(frequentOpened.size(), 2u);
    EXPECT_EQ(frequentOpened.back().type, T::jqx);
    closeTop();
    // The guard clock is local to this test while the page is taken down later, so the debounce
    // must not keep a pointer to it.
    debounce.setClock(nullptr);
}
