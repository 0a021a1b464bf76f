/*
 * Checks the word card dialog, from splitting pinyin into syllables to the changes a reading makes
 * in the stored words. The plain tests call the text and mark functions directly. The fixture
 * tests open the dialog in an overlay window with audio services that record nothing, and hand
 * readings straight to the shown card. Results are then read from the widget tree, the providers
 * and the database. The audio status, the window metrics and the toast signal are shared beyond
 * one test, so SetUp puts them into a known state before a dialog opens.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTest>

#include <nlohmann/json.hpp>

#include "config/size_config.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "entity/test_word.h"
#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/widgets/text_view.h"
#include "main/controls_composition.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "platform_channel/qr_code_utils.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/provider_container.h"
#include "support/scripted_train_engine.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/compare/compare_audio_desktop_player1.h"
#include "widget/audio_player/compare_audio_play_status.h"
#include "widget/bottom_sheet/bottom_word_sheet.h"
#include "widget/dialog/desktop_dialog/word_dialog.h"
#include "widget/text/term_services.h"

namespace {

// An omitted dye or pinDye stays unset instead of becoming an empty string. The removal test
// relies on this difference, as a word with a dye keeps its card.
std::shared_ptr<DyeWordPin> wordCardPin(const char* word, const char* pinyin,
                                        std::optional<const char*> dye = std::nullopt,
                                        std::optional<const char*> pinDye = std::nullopt) {
    auto pin = std::make_shared<DyeWordPin>();
    pin->word = QString::fromUtf8(word);
    pin->pinyin = QString::fromUtf8(pinyin);
    if (dye) {
        pin->dye = QString::fromUtf8(*dye);
    }
    if (pinDye) {
        pin->pinDye = QString::fromUtf8(*pinDye);
    }
    return pin;
}

// A wrongExtent above 0 stands for a word still to be practised; the tests see it fall to 0 once
// the word is mastered. A collect of 1 marks the word as collected.
TestWord wordCardStored(const char* word, const char* pinyin, int64_t wrongExtent,
                        int64_t collect = 0) {
    TestWord record;
    record.word = QString::fromUtf8(word);
    record.pinyin = QString::fromUtf8(pinyin);
    record.type = QStringLiteral("1");
    record.wrongExtent = wrongExtent;
    record.collect = collect;
    return record;
}

// A reading of `count` characters, every part scored `score`.
std::vector<TestChar> wordCardReading(int count, double score) {
    std::vector<TestChar> chars(count);
    for (TestChar& read : chars) {
        read.consonantScore = score;
        read.rhymeScore = score;
        read.toneScore = score;
    }
    return chars;
}

// The counter is taken by value so that the coroutine frame shares its ownership and the count
// stays valid however long the task lives.
QCoro::Task<std::optional<QString>> wordCardCountedStop(std::shared_ptr<int> stops) {
    ++*stops;
    co_return std::nullopt;
}

// Records nothing and evaluates nothing: the tests hand the card its readings. Each stop of
// the recorder counts in `stops`.
CompareAudioServices wordCardQuietServices(std::shared_ptr<int> stops) {
    CompareAudioServices services;
    services.hasInputDevice = []() -> QCoro::Task<bool> { co_return false; };
    services.hasRecordPermission = [] { return true; };
    services.newRecordingPath = [] { return QString(); };
    services.startRecord = [](const QString&) {};
    services.stopRecord = [stops] { return wordCardCountedStop(stops); };
    // The callback returns a reference, so the run has to outlive each call. The lambda owns it
    // through a shared pointer, and copies of the services therefore refer to the same run.
    services.evaluationRun =
        [run = std::make_shared<EvaluationRun>(ScriptedTrainEngine::runOver(
             std::make_shared<ScriptedTrainEngine>()))]() -> const EvaluationRun& { return *run; };
    services.fixScores = [](const DyeWordPin&, std::vector<TestChar>&) {};
    services.toast = [](const QString&) {};
    // These are plain pointers into the app context, which has to exist before this function is
    // called and outlive the services.
    services.scheduler = &appContext().mediaScheduler();
    services.manager = &appContext().audioDesktopManager();
    services.tasks = &appContext().tasks();
    services.database = &appContext().database();
    return services;
}

QStringList wordCardTexts(const QWidget& root) {
    QStringList texts;
    for (const TextView* text : root.findChildren<TextView*>()) {
        // Leaves out texts inside hidden parts of the tree, without asking whether root itself is
        // on screen.
        if (text->isVisibleTo(&root)) {
            texts.append(text->span().text);
        }
    }
    return texts;
}

class WordCardDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        installProviderContainer();
        initializeEntityRegistry();
        // Tests count stored words exactly, for example one collected word, so nothing may carry
        // over from an earlier test.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        // The word store classifies on the worker.
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        // Matches the size of the overlay window below at a scale of 1.0, so that layout does not
        // depend on the screen the tests run on.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1000, 800), 1.0};
        });
        // The recording test changes this shared status, and a card opened while it says recording
        // would refuse to move.
        globalProvider()
            .readNotifier(compareAudioStatusProvider)
            .setState(CompareAudioPlayStatus::allEnable);
        // toastWatch_ is the context object, so the connection ends with the fixture. Without it a
        // later toast would be appended to a list that no longer exists.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastWatch_,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }
    void TearDown() override {
        // The metrics source belongs to a singleton and would otherwise keep reporting 1000 x 800
        // after this test.
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    static void store(std::vector<TestWord> words) {
        // The rows go straight into the database, past the provider, which therefore has to load
        // them again before a dialog uses it.
        DBHelper::insertAll(appContext().database(), words);
        QCoro::waitFor(globalProvider().readNotifier(frequentWordProvider).refreshTrainWords());
    }

    // Queries the database on every call, so it shows what was written and not what a card holds.
    // The word must exist under exactly this pinyin. Removing a card only sets wrongExtent to 0
    // and leaves the row, so the lookup works afterwards too.
    static TestWord stored(const char* word, const char* pinyin) {
        return TestWordDao(appContext().database())
            .getTestWords(QString::fromUtf8(pinyin), QString::fromUtf8(word))
            .at(0);
    }

    // Opens the dialog over `words` and waits until its row is on screen.
    BottomWordCardContent* open(DyeWordPinList words, int initIndex = 0,
                                bool showMastered = false) {
        WordDialogRequest request;
        request.words = std::move(words);
        request.title = QStringLiteral("常错字词");
        request.initIndex = initIndex;
        request.showMastered = showMastered;
        request.onDismissWordSheet = [this] { ++dismissed; };
        // The services share recorderStops, so the test can still read the count after the dialog
        // and its services are gone.
        showWordDialog(std::move(request), wordCardQuietServices(recorderStops));
        // Null tells the caller that the dialog did not appear in time; callers assert on it
        // before using the row.
        if (!QTest::qWaitFor([this] { return isOpen(); })) {
            return nullptr;
        }
        window.settle();
        return window.window.findChild<BottomWordCardContent*>();
    }

    // Closes the dialog (not a toast on screen) and lets its row go.
    void close() {
        dismissDialog(QStringLiteral("word_dialog"));
        window.settle();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !isOpen(); }));
        // Widgets released with deleteLater() live until this event is handled. A row left over
        // from the last dialog could be the one findChild() returns when the next dialog opens in
        // the same window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Looks for the tag among the others, because a toast may be on screen beside the dialog.
    bool isOpen() const { return window.openTags().contains(QStringLiteral("word_dialog")); }

    // Hands the shown card a reading and lets it finish.
    static void read(BottomWordCardContent& row, std::vector<TestChar> chars) {
        WordCardWidget* card = row.currentCard();
        ASSERT_NE(card, nullptr);
        // Runs the card's handling to its end. The two calls below then let queued updates happen
        // and delete replaced widgets, which would otherwise still be counted by findChildren().
        QCoro::waitFor(card->handleRecordFinished(std::move(chars)));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    OverlayWindow window{QSize(1000, 800)};
    ControlsTapper tapper;
    QStringList toasts;
    int dismissed = 0;
    std::shared_ptr<int> recorderStops = std::make_shared<int>(0);

private:
    // Declared last and so destroyed first: the toast connection is cut before the list it writes
    // to goes away.
    QObject toastWatch_;
};

// A word is kept only if its characters and syllables can be paired. "huār" is one syllable for
// the two characters of 花儿, so the final r is split off as "huā,r". 你好 with "nǐ" has a syllable
// too few and 好 with "hǎo,ma" one too many, so both are dropped.
TEST(WordCardPinyinTest, NormalisationPairsEveryCharacterWithOneSyllable) {
    const struct {
        const char* word;
        const char* pinyin;
        std::optional<const char*> expected;  // none: the word is dropped
    } cases[] = {
        {"花儿", "huār", "huā,r"},
        {"一点儿", "yī,diǎnr", "yī,diǎn,r"},
        {"玩儿命", "wánr,mìng", "wán,r,mìng"},
        {"你好", "nǐ,hǎo", "nǐ,hǎo"},
        {"你好", "nǐ", std::nullopt},
        {"好", "hǎo,ma", std::nullopt},
    };
    for (const auto& c : cases) {
        DyeWordPinList words{wordCardPin(c.word, c.pinyin)};
        normalizeWordDialogPins(words);
        if (!c.expected) {
            EXPECT_TRUE(words.empty()) << c.word << " " << c.pinyin;
            continue;
        }
        ASSERT_EQ(words.size(), 1u) << c.word;
        EXPECT_EQ(*words[0]->pinyin, QString::fromUtf8(*c.expected)) << c.word;
    }
    // With neither word nor pinyin there is no mismatch, so the pin is not dropped.
    DyeWordPinList blank{std::make_shared<DyeWordPin>()};
    normalizeWordDialogPins(blank);
    EXPECT_EQ(blank.size(), 1u) << "a pin without word and pinyin stays";
}

TEST(WordCardPinyinTest, SyllablesAndMarkDigits) {
    // The joined and the already split form give the same list, so splitting a second time changes
    // nothing.
    EXPECT_EQ(wordCardSyllables(QStringLiteral("花儿"), QStringLiteral("huār")),
              (QStringList{"huā", "r"}));
    EXPECT_EQ(wordCardSyllables(QStringLiteral("花儿"), QStringLiteral("huā,r")),
              (QStringList{"huā", "r"}));
    EXPECT_EQ(wordCardSyllables(QStringLiteral("你好"), QStringLiteral("nǐ,hǎo")),
              (QStringList{"nǐ", "hǎo"}));
    // A final r alone is no reason to split: 二 is a single character, and "èr" stays whole.
    EXPECT_EQ(wordCardSyllables(QStringLiteral("二"), QStringLiteral("èr")), (QStringList{"èr"}))
        << "no 儿 follows";

    // The lower bounds are inclusive: 80 and above gives 0, 60 up to just under 80 gives 1, and
    // anything lower gives 2. A missing score counts as the worst mark. The -1 below only labels
    // such a case in a failure message.
    const struct {
        std::optional<double> score;
        QChar digit;
    } digits[] = {{100, u'0'},  {80, u'0'}, {79.9, u'1'},        {60, u'1'},
                  {59.9, u'2'}, {0, u'2'},  {std::nullopt, u'2'}};
    for (const auto& c : digits) {
        EXPECT_EQ(wordCardMarkDigit(c.score), c.digit) << c.score.value_or(-1);
    }
    std::vector<TestChar> reading = wordCardReading(2, 90);
    // The digits of a triple stand in the order consonant, rhyme, tone. For the second character
    // 90 gives 0, 65 gives 1 and the missing tone gives 2, hence "012".
    reading[1].rhymeScore = 65;
    reading[1].toneScore.reset();
    EXPECT_EQ(wordCardTriples(reading), (QStringList{"000", "012"}));
}

TEST_F(WordCardDialogTest, TheStartIsClampedAndTheEndsCannotBePassed) {
    const struct {
        int initIndex;
        int shown;
    } cases[] = {{9, 2}, {-3, 0}, {1, 1}};
    // Three words make 2 the last index: 9 is pulled down to 2, -3 up to 0, and 1 is taken as it
    // is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initIndex);
        BottomWordCardContent* row =
            open({wordCardPin("你", "nǐ"), wordCardPin("好", "hǎo"), wordCardPin("花儿", "huār")},
                 c.initIndex);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->currentIndex(), c.shown);
        EXPECT_EQ(row->previousItem()->property("available").toBool(), c.shown > 0);
        EXPECT_EQ(row->nextItem()->property("available").toBool(), c.shown < 2);
        EXPECT_EQ(row->masteredItem(), nullptr) << "only the mastered mode has it";
        EXPECT_FALSE(
            wordCardTexts(window.window).contains(QStringLiteral("*连续读对两次即可移除字词")));
        if (c.shown == 2) {
            tapper.tap(row->nextItem());
            EXPECT_EQ(row->currentIndex(), 2) << "the last card has no next one";
            EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("word_dialog_erhua_card")));
            // The pin was passed as "huār" without a comma, so two columns also show that the
            // dialog splits the pinyin before it builds the card.
            EXPECT_EQ(row->currentCard()
                          ->findChildren<QWidget*>(QStringLiteral("word_card_column"))
                          .size(),
                      2)
                << "huar over 花儿 is two columns";
        }
        if (c.shown == 0) {
            tapper.tap(row->previousItem());
            EXPECT_EQ(row->currentIndex(), 0) << "the first card has no previous one";
            tapper.tap(row->nextItem());
            EXPECT_EQ(row->currentIndex(), 1);
        }
        close();
    }
}

TEST_F(WordCardDialogTest, NoMoveWhileRecordingAndClosingStopsTheRecording) {
    BottomWordCardContent* row = open({wordCardPin("你", "nǐ"), wordCardPin("好", "hǎo")});
    ASSERT_NE(row, nullptr);
    auto& status = globalProvider().readNotifier(compareAudioStatusProvider);
    // Set by hand, since the quiet services never start a recording, and only after the dialog has
    // opened in its idle state.
    status.setState(CompareAudioPlayStatus::recording);
    EXPECT_FALSE(row->swiper()->swipeEnabled());
    // The first of two cards has a next one, so only the recording can hold the move back.
    tapper.tap(row->nextItem());
    EXPECT_EQ(row->currentIndex(), 0);
    EXPECT_TRUE(toasts.contains(QStringLiteral("正在录音，无法切换")));

    // Dismissing during a recording has to stop the recorder once, free the shared status for the
    // next player and still report the dismissal.
    close();
    EXPECT_EQ(status.state(), CompareAudioPlayStatus::allEnable);
    EXPECT_EQ(*recorderStops, 1) << "the recording stopped";
    EXPECT_EQ(dismissed, 1);
}

TEST_F(WordCardDialogTest, TwoCorrectReadingsRemoveAStoredWordButNeverOneWithADye) {
    store({wordCardStored("绿", "lǜ", 2), wordCardStored("草", "cǎo", 2),
           wordCardStored("花", "huā", 2), wordCardStored("树", "shù", 2)});
    // Every stored word starts with a wrongExtent of 2. In the second case 70 breaks the run, so
    // the last 90 counts as the first correct reading again and the 2 stays. The last two cases
    // clear the extent to 0 but keep the card: one pin carries a dye, the other is shown outside
    // the mastered mode.
    const struct {
        const char* name;
        bool showMastered;
        std::optional<const char*> dye;
        std::vector<double> readings;
        bool removed;
        int64_t storedExtent;
    } cases[] = {
        {"a stored word read correctly twice", true, std::nullopt, {90, 85}, true, 0},
        {"a flawed reading starts the count again", true, std::nullopt, {90, 70, 90}, false, 2},
        {"a word of an exam result keeps its card", true, "2", {90, 90}, false, 0},
        {"outside the mastered mode only the marks change",
         false,
         std::nullopt,
         {90, 90},
         false,
         0},
    };
    const char* words[][2] = {{"绿", "lǜ"}, {"草", "cǎo"}, {"花", "huā"}, {"树", "shù"}};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        // Each case gets a word of its own, because a finished case has already changed the extent
        // of the word it used.
        const char* const* word = words[i++];
        // The second pin keeps the dialog open when the first card is removed; removing an only
        // card would close it.
        BottomWordCardContent* row = open(
            {wordCardPin(word[0], word[1], c.dye), wordCardPin("你", "nǐ")}, 0, c.showMastered);
        ASSERT_NE(row, nullptr);
        for (double score : c.readings) {
            read(*row, wordCardReading(1, score));
        }
        const int cards = c.removed ? 1 : 2;
        // For cards that stay, the count is 2 from the start and this returns at once. The toast
        // and extent checks below are what would show a wrong removal.
        EXPECT_TRUE(QTest::qWaitFor([&] { return row->swiper()->itemCount() == cards; }));
        EXPECT_EQ(toasts.contains(QStringLiteral("已移除")), c.removed);
        if (!c.removed) {
            // The marks follow the last reading alone. "111" fits only a last score from 60 to
            // just under 80, so a case ending lower would need another expectation.
            EXPECT_EQ(row->currentCard()->pinDyeList().value(0),
                      c.readings.back() >= 80 ? QStringLiteral("000") : QStringLiteral("111"));
        }
        EXPECT_EQ(stored(word[0], word[1]).wrongExtent, c.storedExtent);
        close();
    }
}

TEST_F(WordCardDialogTest, RemovingTheLastCardClosesTheDialog) {
    store({wordCardStored("绿", "lǜ", 2), wordCardStored("草", "cǎo", 2)});
    const struct {
        const char* name;
        bool byMasteredItem;
    } cases[] = {{"two correct readings", false}, {"已掌握", true}};
    const char* words[][2] = {{"绿", "lǜ"}, {"草", "cǎo"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        // The counter runs for the whole test, and each pass expects exactly one dismissal.
        dismissed = 0;
        BottomWordCardContent* row = open({wordCardPin(words[i][0], words[i][1])}, 0, true);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(
            wordCardTexts(window.window).contains(QStringLiteral("*连续读对两次即可移除字词")));
        if (cases[i].byMasteredItem) {
            ASSERT_NE(row->masteredItem(), nullptr);
            EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("word_dialog_mastered")));
            tapper.tap(row->masteredItem());
        } else {
            // One correct reading is not enough, while a single tap on the mastered item is. After
            // the second reading the row may be on its way out, so it is not used again.
            read(*row, wordCardReading(1, 95));
            read(*row, wordCardReading(1, 95));
        }
        window.settle();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !isOpen(); }));
        // The dialog has closed by itself and close() is not called, so the old row is deleted
        // here before the next pass looks for its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dismissed, 1);
        // Polled, because the write to the database may finish after the dialog has gone.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return stored(words[i][0], words[i][1]).wrongExtent == 0; }));
    }
}

TEST_F(WordCardDialogTest, AReadingOfOtherLengthShowsTheMarksItHasAndPadsTheRest) {
    // pinDye holds one triple per character, separated by commas. Two characters with three parts
    // each give the six badges expected first.
    BottomWordCardContent* row = open({wordCardPin("你好", "nǐ,hǎo", "0", "000,000")});
    ASSERT_NE(row, nullptr);
    // Asks for the current card at each call instead of keeping a pointer, so the count holds even
    // if a reading replaces the card.
    const auto badges = [row](QChar digit) {
        return row->currentCard()
            ->findChildren<QWidget*>(QStringLiteral("word_card_badge_") + digit)
            .size();
    };
    EXPECT_EQ(badges(u'0'), 6) << "both characters read correctly before";
    // One read character for a word of two: 50 marks the first as "222", and the second is padded
    // with "444", giving three badges of each kind.
    read(*row, wordCardReading(1, 50));
    EXPECT_EQ(row->currentCard()->pinDyeList(), (QStringList{"222", "444"}));
    EXPECT_EQ(badges(u'2'), 3);
    EXPECT_EQ(badges(u'4'), 3) << "the character without a mark is not judged";
    // Three read characters for two: the third is ignored, and the new reading replaces the
    // padding as well.
    read(*row, wordCardReading(3, 90));
    EXPECT_EQ(row->currentCard()->findChildren<QWidget*>(QStringLiteral("word_card_column")).size(),
              2)
        << "an extra read character is not shown";
    EXPECT_EQ(badges(u'0'), 6);
    close();
}

TEST_F(WordCardDialogTest, CollectTogglesTheStoredWordAndTheChip) {
    store({wordCardStored("绿", "lǜ", 2)});
    // The test keeps the pin, because the dialog shares the object and writes the collect state
    // back to it.
    auto pin = wordCardPin("绿", "lǜ", "2", "102");
    BottomWordCardContent* row = open({pin});
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(wordCardTexts(window.window).contains(QStringLiteral("收藏")));
    EXPECT_EQ(row->currentCard()->pinDyeList(), QStringList{"102"});
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("word_dialog_marks")));

    QWidget* chip = row->currentCard()->findChild<QWidget*>(QStringLiteral("word_card_collect"));
    ASSERT_NE(chip, nullptr);
    tapper.tap(chip);
    // The fallback is the opposite of the awaited value, here and in the wait for 0 further down,
    // so an unset collect can never end the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pin->collect.value_or(0) == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(stored("绿", "lǜ").collect, 1);
    EXPECT_TRUE(globalProvider().readNotifier(frequentWordProvider).localTrainWordsChanged());
    EXPECT_TRUE(wordCardTexts(window.window).contains(QStringLiteral("已收藏")));
    // The store reads the bank again on its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return globalProvider().read(frequentWordProvider).collectAll.size() == 1u; }));

    // Looked up again because the first tap may have rebuilt the card and left the old pointer
    // dangling.
    chip = row->currentCard()->findChild<QWidget*>(QStringLiteral("word_card_collect"));
    tapper.tap(chip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pin->collect.value_or(1) == 0; }));
    EXPECT_EQ(stored("绿", "lǜ").collect, 0);
    close();
}

TEST_F(WordCardDialogTest, AStoredCollectionShowsOnACardOfAnotherPinyinForm) {
    // Stored as "huār" but shown as "huā,r": the lookup has to match both spellings, or the card
    // would offer to collect a word that is already collected.
    store({wordCardStored("花儿", "huār", 0, 1)});
    BottomWordCardContent* row = open({wordCardPin("花儿", "huā,r")});
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(wordCardTexts(window.window).contains(QStringLiteral("已收藏")));
    close();
}

TEST_F(WordCardDialogTest, TheApplicationRoutesOpenTheSharedDialogs) {
    // The routes are shared by the whole program. Emptying them first means that those checked
    // below come from this install call.
    QrCodeUtils::routes() = {};
    installQrCodeDialogRoutes(appContext().controls());
    ASSERT_TRUE(appContext().controls().terms.showWordDialog);
    EXPECT_TRUE(QrCodeUtils::routes().showLoginDialog);
    QrCodeUtils::routes().showUnsupportedQrcodeDialog();
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.openTags().size() == 1; }));
    close();
}

}  // namespace
