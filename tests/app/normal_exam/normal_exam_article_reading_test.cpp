#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QFile>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "common/provider/app_providers.h"
#include "entity/score_log.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/base/article_audio_key.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "normal_exam/inline_course_fixture.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/http_test_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/normal_exam_services.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/ai_paper_utils.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/article_audio_player.h"
#include "widget/audio_player/desktop/article_audio_desktop_player.h"
#include "widget/text/sentence_key_view.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Only the counts matter here: sizes {3, 4} give two paragraphs of three and four default-made
// sentences, without words or times.
std::shared_ptr<ArticleParagraphs> paragraphsOfSizes(const std::vector<std::size_t>& sizes) {
    auto paragraphs = std::make_shared<ArticleParagraphs>();
    for (const std::size_t size : sizes) {
        paragraphs->push_back(ArticleParagraph(size));
    }
    return paragraphs;
}

std::string text(const QString& value) {
    return value.toStdString();
}

// The words of the marks, joined by blanks.
std::string shownWords(const ArticleParagraphs& paragraphs) {
    QStringList words;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            for (const auto& mark : line.wordList) {
                // A mark without a word adds an empty string, so it would show up as a doubled
                // blank in the joined text rather than vanish.
                words << mark->word.value_or(QString());
            }
        }
    }
    return text(words.join(u' '));
}

// A reading state of its own over given paragraphs and start times.
class ArticleReadingLookupTest : public ::testing::Test {
protected:
    // The container is put in place before a provider is made, since the constructor runs ahead of
    // each test body.
    ArticleReadingLookupTest() { installProviderContainer(); }

    // Sizes and start times are given separately and need not agree, which lets a test have more
    // timestamps than sentences. The provider is returned to the caller alone and is not the
    // process's one.
    std::unique_ptr<ArticleReadingProvider> readingOver(const std::vector<std::size_t>& sizes,
                                                        SentenceTimestamps stamps) {
        ArticleReadingModel model;
        model.paragraph = paragraphsOfSizes(sizes);
        model.timeStamps = std::move(stamps);
        return std::make_unique<ArticleReadingProvider>(testNormalExamServices(), std::move(model));
    }
};

// The index is that of the last start time at or before the position. With starts at 0, 5 and 10
// s, 4999 ms still gives 0 and 5 s already gives 1. A position before the first start, or an empty
// list, gives no index instead of 0, so callers have to handle the missing value.
TEST_F(ArticleReadingLookupTest, APositionFindsTheSentenceThatHasStartedLast) {
    const struct {
        const char* name;
        SentenceTimestamps stamps;
        milliseconds position;
        std::optional<int64_t> sentence;
    } cases[] = {
        {"just before the second", {0s, 5s, 10s}, 4999ms, 0},
        {"exactly the second", {0s, 5s, 10s}, 5s, 1},
        {"exactly the last", {0s, 5s, 10s}, 10s, 2},
        {"after the last", {0s, 5s, 10s}, 42s, 2},
        {"before the first", {1s, 5s, 10s}, 500ms, std::nullopt},
        {"one sentence, after it", {2s}, 3s, 0},
        {"no timestamps", {}, 3s, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new provider for each case keeps one case's timestamps out of the next.
        EXPECT_EQ(readingOver({3}, c.stamps)->getSentenceIndexByTime(c.position), c.sentence);
    }
}

TEST_F(ArticleReadingLookupTest, SentencesAreCountedOverTheWholeContentBothWays) {
    // Nine sentences get ten timestamps on purpose. Paragraph 2, sentence 1 is 3 + 4 + 1 = 8;
    // paragraph 2, sentence 5 would be 3 + 4 + 5 = 12, which is held at 9, the index of the last
    // timestamp. The limit thus comes from the timestamps, not from the sentences.
    const auto reading = readingOver({3, 4, 2}, SentenceTimestamps(10, 0ms));
    EXPECT_EQ(reading->getSentenceIndexInArticle(2, 1), 8);
    EXPECT_EQ(reading->getSentenceIndexInArticle(1, 0), 3);
    EXPECT_EQ(reading->getSentenceIndexInArticle(0, 2), 2);
    // Past the timestamps the last one is meant.
    EXPECT_EQ(reading->getSentenceIndexInArticle(2, 5), 9);

    // The way back takes off whole paragraphs: 8 - 3 - 4 leaves sentence 1 of paragraph 2, and 3 -
    // 3 leaves the first sentence of paragraph 1.
    EXPECT_EQ(reading->getParagraphAndSentenceIndex(8), (ArticleSentenceModel{2, 1}));
    EXPECT_EQ(reading->getParagraphAndSentenceIndex(3), (ArticleSentenceModel{1, 0}));
    EXPECT_EQ(reading->getParagraphAndSentenceIndex(0), (ArticleSentenceModel{0, 0}));
    // Index 9 has a timestamp but no sentence, as the paragraphs hold 0 to 8. This direction
    // throws instead of limiting the index, and changedWithTime logs the same message, so the text
    // is compared word for word.
    try {
        reading->getParagraphAndSentenceIndex(9);
        ADD_FAILURE() << "no sentence 9";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Sentence index out of range");
    }
}

TEST_F(ArticleReadingLookupTest, AudioPositionsMoveTheSharedPositionAndTellTheListeners) {
    const auto reading = readingOver({3, 4}, {0s, 2s, 4s, 6s, 8s, 10s, 12s});
    // The pointer is taken before any change, so the later checks show that the position is
    // changed inside the shared object. Replacing the object would leave its other holders at the
    // old sentence.
    const std::shared_ptr<ArticleSentenceModel> position = reading->state().articleSentenceModel;
    int published = 0;
    reading->addListener(
        [&published](const ArticleReadingModel&, const ArticleReadingModel&) { ++published; });

    // The last start at or before 9 s is 8 s, index 4. Taking off the three sentences of the first
    // paragraph leaves sentence 1 of paragraph 1.
    reading->changedWithTime(9s);
    EXPECT_EQ(*position, (ArticleSentenceModel{1, 1}));
    EXPECT_EQ(reading->state().articleSentenceModel, position);
    EXPECT_EQ(reading->state().sentenceIndexInArticle, 4);
    EXPECT_EQ(published, 1);
    // 9.5 s is still before the start at 10 s, so the sentence is unchanged and the listeners must
    // not be called again. Audio positions come far more often than sentences change.
    reading->changedWithTime(9500ms);  // the same sentence
    EXPECT_EQ(published, 1);
    reading->changedWithTime(-1s);  // before the first: the first
    EXPECT_EQ(*position, (ArticleSentenceModel{0, 0}));
    EXPECT_EQ(reading->state().sentenceIndexInArticle, 0);
}

TEST_F(ArticleReadingLookupTest, ATimestampPastTheSentencesIsLoggedAndLeavesTheHighlight) {
    // Two sentences with three timestamps: 5 s finds index 2, for which there is no sentence.
    const auto reading = readingOver({2}, {0s, 2s, 4s});
    // Moves the highlight to the second sentence first, so a failed call that put it back to the
    // start would be noticed.
    reading->changedWithTime(2s);
    // Made after the good call and just before the failing one, whose single log line is then
    // compared as a whole.
    ClogTail log;
    reading->changedWithTime(5s);
    EXPECT_EQ(*reading->state().articleSentenceModel, (ArticleSentenceModel{0, 1}));
    EXPECT_EQ(reading->state().sentenceIndexInArticle, 1);
    EXPECT_EQ(log.linesWith("changedWithTime  error: "),
              QStringList{"changedWithTime  error: Sentence index out of range"});
}

// A paragraph view of sentences 100 high, one under the other.
class SentenceColumn : public QWidget, public SentenceKeyView {
public:
    // The layout is installed on this widget, so adding the sentences makes them its children and
    // Qt deletes them with it. The list only points at them. Without margins and spacing, sentence
    // i starts exactly at 100 * i.
    explicit SentenceColumn(int sentences) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int i = 0; i < sentences; ++i) {
            auto* sentence = new QWidget;
            sentence->setFixedHeight(100);
            column->addWidget(sentence);
            sentences_.append(sentence);
        }
    }
    qsizetype sentenceKeyCount() const override { return sentences_.size(); }
    // QList::value gives a null pointer for an index outside the list, where operator[] would not
    // be allowed.
    QWidget* sentenceKey(qsizetype index) const override { return sentences_.value(index); }

private:
    QList<QWidget*> sentences_;
};

// A reading list of two paragraphs of five sentences each, 200 high, with delays moved on by
// hand.
class ArticleReadingScrollTest : public ::testing::Test {
protected:
    // The scheduler is handed over to the context, which owns it from then on; the plain pointer
    // is kept only to move the time. It has to be declared before context_, because members are
    // initialised in the order of their declaration and context_ reads it.
    ArticleReadingScrollTest()
        : scheduler_(new ManualDelayScheduler),
          context_(std::unique_ptr<DelayScheduler>(scheduler_)) {
        installProviderContainer();
        // Without margins and gaps the content is 2 * 5 * 100 = 1000 high, and sentence s of
        // paragraph p starts at 500 * p + 100 * s. In a list 200 high the bar therefore runs from
        // 0 to 800.
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int p = 0; p < 2; ++p) {
            auto* paragraph = new SentenceColumn(5);
            column->addWidget(paragraph);
            paragraphs_.append(paragraph);
        }
        // The scroll area takes over the content widget, so the paragraph pointers stay valid
        // exactly as long as list_.
        list_.setWidget(content);
        list_.setWidgetResizable(true);
        // A frame would take its width from the viewport, and the positions checked below count on
        // its full height.
        list_.setFrameShape(QFrame::NoFrame);
        list_.resize(300, 200);
        list_.show();
        ArticleReadingModel model;
        model.paragraph = paragraphsOfSizes({5, 5});
        // The starts are one second apart, so the whole seconds of a position are the sentence's
        // index in the article.
        for (int i = 0; i < 10; ++i) {
            model.timeStamps.push_back(std::chrono::seconds(i));
        }
        reading_.setState(model);
        reading_.setScrollController(&list_);
        for (SentenceColumn* paragraph : paragraphs_) {
            // Appended in paragraph order, since the provider finds a paragraph's view by its
            // place in this list.
            reading_.articleDarkWidgetKeyList().append(paragraph);
        }
    }

    // Where the sentence's middle stands in the list's window, once the scroll has settled.
    int settledMiddleOf(int paragraph, int sentence) {
        // The scroll waits on the scheduler, so without this step it would not have begun and the
        // bar would look settled at its old value.
        scheduler_->advance(100ms);
        QScrollBar* bar = list_.verticalScrollBar();
        // The bar's value is never negative here, so the first look cannot count as still and at
        // least two looks are needed.
        int last = -1;
        (void)QTest::qWaitFor([&] {
            // Two equal values in a row are not enough, as a slow animation may stand on one value
            // for a moment. The scroll counts as finished only when the bar has no animation left
            // among its children either.
            const bool still = bar->value() == last;
            last = bar->value();
            return still && bar->findChildren<QPropertyAnimation*>().isEmpty();
        });
        QWidget* element = paragraphs_[paragraph]->sentenceKey(sentence);
        // Maps into the viewport and not into the content, so the result already takes the
        // scrolled distance into account.
        return element->mapTo(list_.viewport(), QPoint(0, element->height() / 2)).y();
    }

    // Members are destroyed from the last to the first: the provider goes before the list it
    // scrolls, and both go before the context with its scheduler.
    ManualDelayScheduler* scheduler_;
    TestAppContext context_;
    QScrollArea list_;
    QList<SentenceColumn*> paragraphs_;
    ArticleReadingProvider reading_{testNormalExamServices()};
};

TEST_F(ArticleReadingScrollTest, TheSentenceReachedComesToTheMiddleOfTheList) {
    // 7 s is sentence 7, that is sentence 2 of paragraph 1, with its middle at 750 in the content.
    // Bringing it to 100, half the viewport, needs a bar value of 650, which is within 0 to 800.
    reading_.changedWithTime(7s);
    EXPECT_EQ(settledMiddleOf(1, 2), list_.viewport()->height() / 2);
    // Sentence 3 has its middle at 350, so the list scrolls back up to 250. Both targets are clear
    // of the ends, where the middle could not be reached.
    reading_.changedWithTime(3500ms);
    EXPECT_EQ(settledMiddleOf(0, 3), list_.viewport()->height() / 2);
    // The first sentence takes the list back to its top.
    reading_.changedWithTime(0s);
    // The first sentence cannot be centred, as that would need a bar value of -50. It stays at the
    // top with its middle at 50.
    EXPECT_EQ(settledMiddleOf(0, 0), 50);
    EXPECT_EQ(list_.verticalScrollBar()->value(), 0);
}

TEST_F(ArticleReadingScrollTest, WithThePanelAtTheBottomTheListStaysWhereItIs) {
    // A copy of the state is changed and set again, so the paragraphs and timestamps from the
    // fixture are kept and only the panel differs.
    ArticleReadingModel atBottom = reading_.state();
    atBottom.panelPosition = PanelPosition::bottom;
    reading_.setState(atBottom);
    reading_.changedWithTime(7s);
    EXPECT_EQ(reading_.state().sentenceIndexInArticle, 7);
    // Called only to wait until a scroll would have happened; its result is not needed. Checking
    // the bar straight away would pass even if a scroll were still pending.
    settledMiddleOf(1, 2);
    EXPECT_EQ(list_.verticalScrollBar()->value(), 0);
}

// The process's reading state, with an article player under the article audio key.
class ArticleReadingPlayerTest : public ::testing::Test {
protected:
    // The provider lives in the process's container, so the container is installed first and the
    // state is then emptied of anything an earlier test has left.
    ArticleReadingPlayerTest() {
        installProviderContainer();
        reading().setState({});
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    // Loaded, playing, then paused.
    void holdCompactPlayer() {
        compact_ = std::make_unique<ArticleAudioPlayer>(
            QStringLiteral("c1"), QStringLiteral("https://content.example/c1.mp3"),
            ArticleAudioPlayer::shortArticle, std::function<void()>{}, nullptr,
            media_.environment());
        // The player has to be loaded and started before it is paused; pausing at once would not
        // give the paused, ready player that the tap tests need.
        settle();
        QCoro::waitFor(compact_->pause());
        // The key is given a plain pointer and compact_ stays the owner. Once the player is
        // destroyed the key reads as empty.
        articleAudioKey().hold(compact_.get());
    }
    void holdDesktopPlayer() {
        ReadingAudioDesktopPlayer::Fields fields;
        fields.url = QStringLiteral("https://content.example/c1.mp3");
        fields.textType = 2;
        desktop_ = std::make_unique<ArticleAudioDesktopPlayer>(
            fields, ArticleAudioDesktopPlayer::Options{}, nullptr, nullptr, media_.environment());
        settle();
        // Unlike the compact player this one is not paused, as the tests with it look only at its
        // length.
        articleAudioKey().hold(desktop_.get());
    }
    void settle() {
        // Time is moved on first, and the events this has queued are delivered after it. The other
        // way round they would still be waiting when the test goes on.
        media_.scheduler.advance(2500);
        QCoreApplication::processEvents();
    }
    // Gives the engine made last, so it may be called only once a player has been made;
    // QList::last needs a list that is not empty.
    FakeMediaEngine& engine() { return *media_.engines.last(); }

    // The players are declared last and so destroyed first, while the media setup and the context
    // they were made with still exist.
    TestAppContext context_;
    FakeMediaSetup media_;
    std::unique_ptr<ArticleAudioPlayer> compact_;
    std::unique_ptr<ArticleAudioDesktopPlayer> desktop_;
};

TEST_F(ArticleReadingPlayerTest, WithoutAPlayerUnderTheKeyEveryAudioStepIsSkipped) {
    EXPECT_FALSE(reading().getAudioKey().has_value());
    // These calls have no player to act on and must do nothing harmful. The speed is the
    // exception: it is kept in the state although no player could take it.
    reading().pauseAudio();
    reading().setAudioSpeed(1.5);
    reading().resetDuration(3s);
    EXPECT_EQ(reading().state().speedValue, 1.5);

    holdCompactPlayer();
    EXPECT_TRUE(reading().getAudioKey().has_value());
    // Destroying the player without telling the key is enough to empty it, so code that asks the
    // key does not get a pointer to a destroyed player.
    compact_.reset();
    EXPECT_FALSE(reading().getAudioKey().has_value());
}

TEST_F(ArticleReadingPlayerTest, ATapSeeksToItsSentenceAndPlaysAPausedPlayer) {
    holdCompactPlayer();
    // Paragraph 1, sentence 0 is the third sentence, 2 + 0 = index 2. Its start at 6 s becomes a
    // seek to 6000 ms.
    ArticleReadingModel model;
    model.paragraph = paragraphsOfSizes({2, 2});
    model.timeStamps = {0s, 3s, 6s, 9s};
    reading().setState(model);
    // Makes sure the player is still paused, so that playing afterwards can only come from the
    // tap.
    ASSERT_FALSE(compact_->isPlaying());

    reading().changedWithTap(1, 0, 640);
    EXPECT_EQ(*reading().state().articleSentenceModel, (ArticleSentenceModel{1, 0, 640}));
    EXPECT_EQ(reading().state().sentenceIndexInArticle, 2);
    EXPECT_EQ(engine().seeks, std::vector<qint64>{6000});
    EXPECT_TRUE(compact_->isPlaying());
}

TEST_F(ArticleReadingPlayerTest, ATapWithoutTimestampsMovesOnlyTheHighlight) {
    holdCompactPlayer();
    ArticleReadingModel model;
    model.paragraph = paragraphsOfSizes({2, 2});
    reading().setState(model);
    // Loading has already used the engine. The recorded calls are cleared so that a "play" found
    // below would have to come from the tap.
    engine().calls.clear();

    // Without start times there is no place to seek to, so the highlight moves but the player is
    // neither moved nor started.
    reading().changedWithTap(1, 1, 0);
    EXPECT_EQ(*reading().state().articleSentenceModel, (ArticleSentenceModel{1, 1, 0}));
    EXPECT_TRUE(engine().seeks.empty());
    EXPECT_FALSE(engine().calls.contains(QStringLiteral("play")));
    EXPECT_FALSE(compact_->isPlaying());
}

TEST_F(ArticleReadingPlayerTest, TheEndMarkCutsTheArticleAndLimitsTheDesktopAudioOnTheTextPage) {
    setupServiceLocator(getIt());
    // The 「4」 stands in the first sentence and is not among the shown words. The cut text ends at
    // the full stop after it, so the second sentence drops out, while the audio is limited
    // separately by word400Timestamp.
    const ArticleParagraphs parsed = AiPaperUtils::getArticleParagraphsByRawString(
        QStringLiteral("[00:00.00]春天(chūn tiān)「4」来了(lái le)，//花儿(huār)开了(kāi le)。"
                       "[00:03.00]小草(xiǎo cǎo)绿了(lǜ le)。"));
    // The text is cut when the end mark is shown or when the switch is not offered, so the third
    // case is cut although show is false. The audio is shortened to 4500 only for a shown mark on
    // the text page. The toast follows the requested value alone, even where the text stays cut.
    const struct {
        const char* name;
        bool switchOffered;
        bool show;
        ArticleStudyMode page;
        bool cut;
        std::optional<qint64> duration;
        const char* toast;
    } cases[] = {
        {"cut on the text page", true, true, ArticleStudyMode::textMode, true, 4500,
         "短文仅展示400字内容"},
        {"whole on the text page", true, false, ArticleStudyMode::textMode, false, 10000,
         "短文展示全部内容"},
        {"the switch not offered stays cut", false, false, ArticleStudyMode::textMode, true, 10000,
         "短文展示全部内容"},
        {"the video page leaves the audio", true, true, ArticleStudyMode::videoMode, true, 10000,
         "短文仅展示400字内容"},
    };
    holdDesktopPlayer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the player back to its whole length, so that the 4500 set by the first case cannot
        // be carried into a later one.
        desktop_->setTotalDuration();
        ArticleReadingModel model;
        model.isShow400Switch = c.switchOffered;
        // Each case gets its own copy of the paragraphs, so a change made while cutting cannot
        // reach the next case.
        model.originalParagraphs = std::make_shared<ArticleParagraphs>(parsed);
        model.word400Timestamp = 4500ms;
        reading().setState(model);
        reading().setCurrentStudyMode(c.page);

        reading().toggleEndMark(c.show);
        const ArticleReadingModel& state = reading().state();
        EXPECT_EQ(state.isShowEndMark, c.show);
        EXPECT_EQ(state.is400More, c.cut);
        EXPECT_EQ(shownWords(*state.paragraph), c.cut
                                                    ? "春天 来了 ， // 花儿 开了 。"
                                                    : "春天 来了 ， // 花儿 开了 。 小草 绿了 。");
        EXPECT_EQ(toastUtils().current()->message, c.toast);
        // The default is the opposite of the expected value, so a key that was never written fails
        // the check instead of passing by chance.
        EXPECT_EQ(testPreferences().getBool("isShowEndMark", !c.show), c.show);
        EXPECT_EQ(desktop_->duration(), c.duration);
    }
}

TEST_F(ArticleReadingPlayerTest, TheCompactPlayerKeepsItsLengthWhenTheEndMarkChanges) {
    holdCompactPlayer();
    // The length is read just before the call and compared with itself afterwards, so the test
    // does not depend on what the fake engine reports. The same 4500 ms does shorten the desktop
    // player.
    const std::optional<qint64> length = compact_->duration();
    reading().resetDuration(4500ms);
    EXPECT_EQ(compact_->duration(), length);
}

// Preferences in the test context's store; a fresh provider reads them as after a restart.
class ArticleReadingSettingsTest : public ::testing::Test {
protected:
    ArticleReadingSettingsTest() { installProviderContainer(); }

    // The settings a fresh provider reads from the store, as one line.
    static std::string settingsOfAFreshProvider(ArticleReadingModel initial = {}) {
        // This provider is local and starts from the given model, so nothing but that model and
        // the store can shape the line it returns.
        ArticleReadingProvider fresh(testNormalExamServices(), std::move(initial));
        fresh.initArticleSettings();
        const ArticleReadingModel& s = fresh.state();
        // Font sizes are written as the number of their enum value, the same number the store
        // keeps: index 2 for the article and 1 for the words read back as "sizes 21".
        const auto size = [](FontStyleType type) { return std::to_string(static_cast<int>(type)); };
        // The order of the digits is part of what the tests compare. Marks are sub, modulation,
        // accent and wrong; sizes and loops give the article first and word by word second; speeds
        // give the article before the words.
        return "marks " + std::to_string(s.isShowSub) + std::to_string(s.isShowModulation) +
               std::to_string(s.isShowAccent) + std::to_string(s.isShowWrong) + " endMark " +
               std::to_string(s.isShowEndMark) + " cut " + std::to_string(s.is400More) + " sizes " +
               size(s.fontStyleTypeArticle) + size(s.fontStyleTypeWordWord) + " loops " +
               std::to_string(s.loopSingleArticle) + std::to_string(s.loopSingleWordWord) +
               " speeds " + QString::number(s.speedValue).toStdString() + "/" +
               QString::number(s.speedValueWithWords).toStdString() + " mode " +
               (s.studyMode == ArticleStudyMode::videoMode ? "video" : "text");
    }

    TestAppContext context_;
};

TEST_F(ArticleReadingSettingsTest, AnEmptyStoreGivesTheDefaults) {
    // With nothing stored the four marks and the end mark are on, the text is cut, the loops are
    // off and both speeds are 1.
    EXPECT_EQ(settingsOfAFreshProvider(),
              "marks 1111 endMark 1 cut 1 sizes 00 loops 00 speeds 1/1 mode text");
}

TEST_F(ArticleReadingSettingsTest, ChoicesAreStoredAndReadBackByTheNextProvider) {
    {
        // The block ends this provider's life before the values are read back, so they can only
        // come from the store.
        ArticleReadingProvider chosen{testNormalExamServices()};
        chosen.toggleShowSub(false);
        chosen.toggleShowModulation(false);
        chosen.toggleShowAccent(false);
        chosen.toggleShowWrong(false);
        chosen.toggleEndMark(false);
        chosen.toggleLoopSingleWordWord(true);
        chosen.toggleLoopSingleArticle(true);
    }
    // The study mode, the font sizes and the speeds are written straight into the store under
    // their keys, so for these only the reading side is tested.
    SpUtil& store = testPreferences();
    store.putInt("articleReadingStudyModeIndex", 1);
    store.putInt("fontStyleTypeArticleIndex", 2);
    store.putInt("fontStyleTypeWordWordIndex", 1);
    store.putDouble("speedValue2", 1.5);
    store.putDouble("wordsReadingSpeed2", 0.75);

    // What reached the file.
    const SpUtil reopened(TestAppContext::current().folder() + "/preferences.json",
                          appContext().localRecordDamageNotice());
    // A second store object opened on the same file shows that the choices were written out and
    // not just kept in memory. The default is true while false is expected, so a missing key fails
    // as well.
    for (const char* key :
         {"isShowSub", "isShowModulation", "isShowAccent", "isShowWrong", "isShowEndMark"}) {
        EXPECT_FALSE(reopened.getBool(key, true)) << key;
    }
    EXPECT_TRUE(reopened.getBool("wordsReadingLoop"));
    // Still true in the file, while the line below reads "loops 01": the article loop comes up off
    // and the word loop on.
    EXPECT_TRUE(reopened.getBool("loopSingleArticle"));

    // Every load starts without the single-article loop; the store keeps the choice.
    EXPECT_EQ(settingsOfAFreshProvider(),
              "marks 0000 endMark 0 cut 0 sizes 21 loops 01 speeds 1.5/0.75 mode video");
}

TEST_F(ArticleReadingSettingsTest, WithoutTheRemoteSwitchAnArticleIsAlwaysCut) {
    // The learner's stored choice is to see the whole article. It is read back as "endMark 0", yet
    // the text stays cut because the switch is not offered.
    testPreferences().putBool("isShowEndMark", false);
    ArticleReadingModel noSwitch;
    noSwitch.isShow400Switch = false;
    EXPECT_EQ(settingsOfAFreshProvider(noSwitch),
              "marks 1111 endMark 0 cut 1 sizes 00 loops 00 speeds 1/1 mode text");
}

TEST(ArticleReadingCopyTest, ACopyWithoutAValueKeepsTheOldOne) {
    ArticleReadingModel model;
    NormalExamCourseTeacherEntity teacher;
    teacher.teacherId = QStringLiteral("t1");
    model.currentTeacher = teacher;
    model.videoUrl = QStringLiteral("https://v.example/1.mp4");
    ArticleReadingModelChanges changes;
    changes.isLoading = true;
    // An empty value here means "not changed" and not "clear it", so copyWith cannot be used to
    // remove a teacher.
    changes.currentTeacher = std::nullopt;
    const ArticleReadingModel copy = copyWith(model, changes);
    EXPECT_TRUE(copy.isLoading);
    ASSERT_TRUE(copy.currentTeacher);
    EXPECT_EQ(copy.currentTeacher->teacherId, "t1");
    EXPECT_EQ(copy.videoUrl, model.videoUrl);
    // These are shared pointers, so equality means the very same object. The copy is shallow: a
    // position changed in place through one state is seen through the other too.
    EXPECT_EQ(copy.articleSentenceModel, model.articleSentenceModel);
    EXPECT_EQ(copy.paragraph, model.paragraph);
}

// The stand-in's normal-exam contents, loaded into the process's reading state.
class ArticleReadingLoadTest : public HttpStandinTest {
protected:
    // The base class sets up first, as base() and server() are used from here on.
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
        setupServiceLocator(getIt());
        // The parameters are read, changed in one field and set again, which keeps the others as
        // they were. With the switch on, the loads below can be shown either cut or whole.
        OnlineParamModel params = globalProvider().read(onlineParamProvider);
        params.switch_400_word = QStringLiteral("on");
        globalProvider().readNotifier(onlineParamProvider).setState(params);
        reading().setState({});
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }
    // The slash at the end belongs to the result, because the loader puts "v1/essay_0_0.txt"
    // directly behind the prefix.
    static QString folderOf(const char* kind) {
        return base() + QStringLiteral("zeltest/normal_exam/") + QString::fromLatin1(kind) + u'/';
    }
    // The id has no part in the file's address: "p1" at index 0 is read from the same
    // v1/essay_0_0.txt as "p0". This lets tests tell two contents apart while using one fixture.
    static NormalExamCourseContentEntity content(const char* id, int64_t index) {
        NormalExamCourseContentEntity made;
        made.contentId = QString::fromLatin1(id);
        made.contentName = QStringLiteral("内容") + QString::fromLatin1(id);
        made.courseId = QStringLiteral("course-1");
        made.contentIndex = index;
        made.contentVersion2 = 1;
        return made;
    }
    // An empty argument leaves the field unset instead of storing an empty string, which is how a
    // teacher without files is made.
    static NormalExamCourseTeacherEntity teacher(const QString& id, const QString& text = {},
                                                 const QString& audio = {},
                                                 const QString& video = {}) {
        NormalExamCourseTeacherEntity made;
        made.teacherId = id;
        made.teacherName = QStringLiteral("老师") + id;
        if (!text.isEmpty()) {
            made.txtUrl = text;
        }
        if (!audio.isEmpty()) {
            made.audioUrl = audio;
        }
        if (!video.isEmpty()) {
            made.videoUrl = video;
        }
        // The digits behind the point are taken as they stand, so this is 41 s and 20 ms, or 41020
        // ms, and not 41.2 s.
        made.word400Timestamp3 = QStringLiteral("00:41.20");
        return made;
    }
    // The three teachers cover different cases: t1 has text and audio of its own, t2 has no files,
    // and v1 is in the video list with nothing but a video.
    static NormalExamCourseContentEntity passageWithTeachers() {
        NormalExamCourseContentEntity passage = content("p0", 0);
        const QString own = folderOf("passage") + QStringLiteral("teacher/t1");
        passage.audioTeachers =
            std::vector{teacher("t1", own + ".txt", own + ".mp3"), teacher("t2")};
        passage.teachers =
            std::vector{teacher("v1", {}, {}, base() + QStringLiteral("video/course_lesson.mp4"))};
        return passage;
    }
    // Reads the expected text from the source tree instead of through the server. A file that
    // cannot be opened gives an empty string, which then fails the comparison with a loaded text.
    static QString fixture(const QString& path) {
        QFile file(QStringLiteral(SONARA_TEST_SOURCE_DIR
                                  "/../standins/services/data/content/zeltest/normal_exam/") +
                   path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static void load(const NormalExamCourseContentEntity& what, int64_t textType,
                     const QString& prefix, bool isVideo = false, bool sort = false) {
        // Has to come before loadContent, which is not told the text type and so depends on what
        // initData has set.
        reading().initData(0, what.contentIndex.value_or(0), textType);
        QCoro::waitFor(reading().loadContent(what, prefix, isVideo, sort));
    }
};

TEST_F(ArticleReadingLoadTest, AnInlineTextIsReadWithoutTheNetworkTeachersCutOrSorting) {
    // The content has teachers too, and sorting is asked for below, so the test shows that an
    // inline text goes before both.
    NormalExamCourseContentEntity inline_ = passageWithTeachers();
    // The blank line, the blanks at the ends and the carriage return are there to be dropped: two
    // paragraphs are expected and not three or four.
    inline_.contentText = QStringLiteral(
        "[00:00.00]春天(chūn tiān)「4」来了(lái le)，//花儿(huār)开了(kāi le)。\n"
        "\n  [00:03.00]小草(xiǎo cǎo)绿了(lǜ le)。  \r\n");
    inline_.audioUrl = QStringLiteral("https://content.example/school.mp3");
    load(inline_, 2, folderOf("passage"), false, true);

    const ArticleReadingModel& state = reading().state();
    EXPECT_TRUE(server().requests().isEmpty());
    EXPECT_FALSE(state.loadError);
    EXPECT_FALSE(state.isLoading);
    ASSERT_EQ(state.paragraph->size(), 2u);
    // Compares shared pointers. What is shown is the original object itself, so nothing was cut,
    // although the text has a 「4」 and the switch is on.
    EXPECT_EQ(state.paragraph, state.originalParagraphs);
    EXPECT_EQ(shownWords(*state.paragraph), "春天 来了 ， // 花儿 开了 。 小草 绿了 。");
    EXPECT_EQ(state.timeStamps, (SentenceTimestamps{0ms, 3000ms}));
    EXPECT_EQ(state.mp3, "https://content.example/school.mp3");
    EXPECT_EQ(state.rawString, inline_.contentText);
    // Each reading becomes plain letters with a tone digit: chūn is chun1, le without a mark is
    // le0, and ǜ is written as v, so lǜ is lv4. The huār reading is split into hua1 for 花 and er:1
    // for 儿. The marks between the words become commas.
    EXPECT_EQ(text(state.testString),
              "春(chun1)天(tian1),来(lai2)了(le0),花(hua1)(er:1),开(kai1)了(le0),小(xiao2)草(cao3),"
              "绿(lv4)了(le0)");
    EXPECT_FALSE(state.currentTeacher);
    EXPECT_TRUE(state.teacherList.empty());
    ASSERT_TRUE(state.currentContent);
    EXPECT_EQ(state.currentContent->contentId, "p0");
}

TEST_F(ArticleReadingLoadTest, AFetchedArticleIsShownCutAndTestedUpToItsMark) {
    load(content("p0", 0), 2, folderOf("passage"));

    const ArticleReadingModel& state = reading().state();
    ASSERT_FALSE(state.loadError);
    EXPECT_FALSE(state.isLoading);
    EXPECT_EQ(state.rawString, fixture("passage/v1/essay_0_0.txt"));
    EXPECT_EQ(state.mp3, folderOf("passage") + "v1/essay_0_0.mp3");
    EXPECT_EQ(state.timeStamps.size(), 6u);
    EXPECT_EQ(state.originalParagraphs->size(), 2u);
    // The original keeps all three sentences of the second paragraph, while the shown text below
    // has two. Both are kept so that the cut can be undone without loading again.
    EXPECT_EQ(state.originalParagraphs->at(1).size(), 3u);
    EXPECT_TRUE(state.is400More);
    // Shown up to the full stop after the mark.
    ASSERT_EQ(state.paragraph->size(), 2u);
    EXPECT_EQ(state.paragraph->at(1).size(), 2u);
    EXPECT_TRUE(shownWords(*state.paragraph).ends_with("// 直到 天黑 。"));
    // The title is read too; an erhua's 儿 is marked.
    EXPECT_EQ(text(state.testString),
              "春天春天来了，小草从地里钻出来。一(yi2)阵春风吹过，花(er:1)开了。"
              "孩子们不(bu4)停地奔跑，他们跑过田野，");
    EXPECT_EQ(state.sectionIndex, 0);
    ASSERT_TRUE(state.currentContent);
    EXPECT_EQ(state.currentContent->contentId, "p0");
}

TEST_F(ArticleReadingLoadTest, TheLearnersStoredTeacherGivesTheTextAndAudio) {
    const QString own = folderOf("passage") + QStringLiteral("teacher/t1");
    // The third case stores a teacher without files: t2 stays the chosen teacher, but text and
    // audio fall back to the content's own.
    const struct {
        const char* name;
        const char* stored;
        const char* teacher;
        QString text;
        QString mp3;
    } cases[] = {
        {"nothing stored: the first", nullptr, "t1", "passage/teacher/t1.txt", own + ".mp3"},
        {"stored the first", "t1", "t1", "passage/teacher/t1.txt", own + ".mp3"},
        {"stored one without files", "t2", "t2", "passage/v1/essay_0_0.txt",
         folderOf("passage") + "v1/essay_0_0.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by the cases, so the key is removed first; otherwise "nothing
        // stored" would depend on the order of the cases. The key ends in the course id, so the
        // choice is kept for each course.
        testPreferences().remove("currentAudioTeacherId_course-1");
        if (c.stored) {
            testPreferences().putString("currentAudioTeacherId_course-1", c.stored);
        }
        load(passageWithTeachers(), 2, folderOf("passage"));
        const ArticleReadingModel& state = reading().state();
        ASSERT_FALSE(state.loadError);
        ASSERT_TRUE(state.currentTeacher);
        EXPECT_EQ(state.currentTeacher->teacherId, c.teacher);
        // Counts the audio teachers only; v1 from the video list is not among them.
        EXPECT_EQ(state.teacherList.size(), 2u);
        EXPECT_EQ(state.rawString, fixture(c.text));
        EXPECT_EQ(state.mp3, c.mp3);
        // The digits after the point count milliseconds.
        EXPECT_EQ(state.word400Timestamp, 41020ms);
        EXPECT_TRUE(state.videoUrl.isEmpty());
    }
}

TEST_F(ArticleReadingLoadTest, TheVideoPageTakesTheVideoTeacherAndTheContentsOwnAudio) {
    // With isVideo set the list comes from the video teachers. As v1 has neither text nor audio,
    // those are taken from the content's own files, and t1's are left alone.
    load(passageWithTeachers(), 2, folderOf("passage"), true);
    const ArticleReadingModel& state = reading().state();
    ASSERT_FALSE(state.loadError);
    ASSERT_TRUE(state.currentTeacher);
    EXPECT_EQ(state.currentTeacher->teacherId, "v1");
    EXPECT_EQ(state.teacherList.size(), 1u);
    EXPECT_EQ(state.videoUrl, base() + "video/course_lesson.mp4");
    EXPECT_EQ(state.mp3, folderOf("passage") + "v1/essay_0_0.mp3");
    EXPECT_EQ(state.rawString, fixture("passage/v1/essay_0_0.txt"));
}

TEST_F(ArticleReadingLoadTest, AFailedOrRefusedAddressLeavesAnEmptyContentAndTheError) {
    const struct {
        const char* name;
        QString prefix;
        int64_t index;
        bool fetched;
    } cases[] = {
        {"no such file", folderOf("words"), 9, true},
        {"a local file", QStringLiteral("file:///etc/"), 0, false},
        {"another scheme", QStringLiteral("ftp://127.0.0.1/zeltest/"), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads a good content first, so that the empty fields checked below prove that a failed
        // load clears the old text instead of leaving it under a new title.
        load(content("w0", 0), 1, folderOf("words"));
        ASSERT_FALSE(reading().state().rawString.isEmpty());
        // Clears what the server has recorded, so that the count below belongs to the failing load
        // alone.
        ASSERT_TRUE(server().reset());

        ClogTail log;
        load(content("w9", c.index), 1, c.prefix);
        const ArticleReadingModel& state = reading().state();
        EXPECT_TRUE(state.loadError);
        EXPECT_FALSE(state.isLoading);
        EXPECT_TRUE(state.paragraph->empty());
        EXPECT_TRUE(state.mp3.isEmpty());
        EXPECT_TRUE(state.rawString.isEmpty());
        // Only the HTTP address may reach the server. The file and ftp prefixes have to be turned
        // down before a request is made, yet they end in the same empty state with the error set.
        EXPECT_EQ(server().requests().size(), c.fetched ? 1 : 0);
        EXPECT_EQ(log.linesWith("[loadContent] Failed to load content HTTP 404").size(),
                  c.fetched ? 1 : 0);
    }
}

TEST_F(ArticleReadingLoadTest, ATeachersAddressesThatAreNotHttpAreNotUsed) {
    // The two loads differ in what is refused. A refused audio address only leaves the audio
    // empty, as the text still comes from the content's own file; a refused text address fails the
    // whole load.
    NormalExamCourseContentEntity passage = content("p0", 0);
    passage.audioTeachers =
        std::vector{teacher("t1", {}, QStringLiteral("file:///home/learner/private.mp3"))};
    load(passage, 2, folderOf("passage"));
    EXPECT_FALSE(reading().state().loadError);
    EXPECT_TRUE(reading().state().mp3.isEmpty());

    passage.audioTeachers = std::vector{teacher("t1", QStringLiteral("file:///etc/passwd"))};
    load(passage, 2, folderOf("passage"));
    EXPECT_TRUE(reading().state().loadError);
    EXPECT_TRUE(server().requests().size() == 1) << "only the first load fetched";
}

TEST_F(ArticleReadingLoadTest, AnOlderLoadFinishingLastLeavesNothingInTheState) {
    const QString older = QStringLiteral("/zeltest/normal_exam/passage/teacher/t1.txt");
    // The older load's text is held back for a second, so the newer load is sure to finish first.
    ASSERT_TRUE(server().script(StandinServer::Script(older)
                                    .body(QByteArray("[00:00.00]旧的(jiù de)文章(wén zhāng)。"))
                                    .contentType(QStringLiteral("text/plain"))
                                    .delayMs(1000)));
    reading().initData(0, 0, 2);
    // Started without waiting, so it is still under way when the newer load begins. The task set
    // keeps it running to its end.
    appContext().tasks().start(reading().loadContent(passageWithTeachers(), folderOf("passage")));
    QCoro::waitFor(reading().loadContent(content("p1", 0), folderOf("passage")));

    // The older content would have brought the teacher t1, a list of two teachers and a mark at
    // 41020 ms. The newer one has no teachers, so any of these in the state would come from the
    // older load.
    const auto newest = [] {
        const ArticleReadingModel& state = reading().state();
        EXPECT_FALSE(state.isLoading);
        EXPECT_FALSE(state.loadError);
        EXPECT_EQ(state.rawString, fixture("passage/v1/essay_0_0.txt"));
        ASSERT_TRUE(state.currentContent);
        EXPECT_EQ(state.currentContent->contentId, "p1");
        EXPECT_FALSE(state.currentTeacher);
        EXPECT_TRUE(state.teacherList.empty());
        EXPECT_EQ(state.word400Timestamp, 0ms);
    };
    // Checked twice: once while the older answer is still outstanding, and again after it has come
    // in, which is when it could overwrite the state.
    newest();
    ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 5000));
    // Shows that the older request was really sent. Without it the second check would pass even if
    // that load had never started.
    EXPECT_EQ(server().requests(older).size(), 1);
    newest();
}

TEST_F(ArticleReadingLoadTest, AWordListForThePronunciationPagesIsSortedByLength) {
    NormalExamCourseContentEntity words = content("w0", 0);
    load(words, 1, folderOf("words"), false, true);
    const ArticleReadingModel& state = reading().state();
    ASSERT_EQ(state.paragraph->size(), 1u);
    // All of two characters: in code-unit order.
    EXPECT_EQ(shownWords(*state.paragraph), "学校 朋友 熊猫 老师 银行 银行");
    // Sorting moves the sentences, so their indices must be numbered anew to match the new places.
    // With the old numbers a word would point at another line.
    for (std::size_t i = 0; i < state.paragraph->front().size(); ++i) {
        EXPECT_EQ(state.paragraph->front()[i].lineIndex, static_cast<int64_t>(i));
        EXPECT_EQ(state.paragraph->front()[i].wordList.front()->sentenceIndex,
                  static_cast<int64_t>(i));
    }
    EXPECT_EQ(text(state.testString),
              "学(xue2)校(xiao4) 朋(peng2)友(you0) 熊(xiong2)猫(mao1) 老(lao3)师(shi1) "
              "银(yin2)行(hang2) 银(yin2)行(hang2)");

    // A short article is neither sorted nor given another reference text.
    load(content("p0", 0), 2, folderOf("passage"), false, true);
    EXPECT_EQ(reading().state().originalParagraphs->size(), 2u);
    // The length counts UTF-8 bytes: four Chinese characters of three bytes each make 12.
    EXPECT_EQ(text(reading().state().testString).substr(0, 12), "春天春天");
}

// The test page the hand-off opens, recorded.
class ArticleReadingHandOffTest : public ArticleReadingLoadTest {
protected:
    void SetUp() override {
        ArticleReadingLoadTest::SetUp();
        // Replaces the builder of the page with one that keeps the arguments and gives back an
        // empty widget, so the hand-off can be read without the real page.
        ArticleReadingTestDesktopPageBuilder::set(
            [this](const ArticleReadingTestDesktopPageArgs& args) {
                opened = args;
                return new QWidget;
            });
    }
    void TearDown() override {
        // The builder holds this fixture's address, so it must be taken out before the fixture is
        // gone.
        ArticleReadingTestDesktopPageBuilder::set({});
        ArticleReadingLoadTest::TearDown();
    }
    void goTest(int64_t textType, std::optional<int64_t> taskId = std::nullopt) {
        // Forgets the arguments of an earlier call, so that a hand-off that opens no page is not
        // mistaken for one that did.
        opened.reset();
        QCoro::waitFor(reading().goTest(textType, QStringLiteral("2"), taskId));
    }

    std::optional<ArticleReadingTestDesktopPageArgs> opened;
};

TEST_F(ArticleReadingHandOffTest, AWordListedTwiceIsTestedOnce) {
    MachineExamProvider& exams = globalProvider().readNotifier(machineExamProvider);
    // Puts a score in place beforehand; the hand-off has to empty the list so that old scores are
    // not mixed with those of the new test.
    addMachineExamScoreLog(ScoreLog(QStringLiteral("基准分")));
    ASSERT_FALSE(exams.state().scoreLogs->empty());
    load(content("w0", 0), 1, folderOf("words"));
    goTest(1);

    ASSERT_TRUE(opened);
    // In the first paragraph a word is kept where it first comes.
    EXPECT_EQ(shownWords(opened->paragraphs), "银行 学校 朋友 老师 熊猫");
    // The word read twice once, without its readings.
    EXPECT_EQ(text(opened->uniqueString),
              "银行 学(xue2)校(xiao4) 朋(peng2)友(you0) 老(lao3)师(shi1) 熊(xiong2)猫(mao1)");
    EXPECT_EQ(opened->textType, 1);
    EXPECT_EQ(opened->title, "内容w0");
    EXPECT_EQ(opened->contentId, "w0");
    EXPECT_EQ(opened->normalCourseId, "course-1");
    EXPECT_EQ(opened->learnType, "2");
    EXPECT_TRUE(exams.state().scoreLogs->empty());
    const ArticleReadingTestModel& test = globalProvider().read(articleReadingTestProvider);
    // The test page's provider must get the same lengths as the page's arguments. There are five,
    // one for each word left after the doubled one is dropped.
    EXPECT_EQ(test.wordLengths, opened->wordLengths);
    EXPECT_EQ(test.wordLengths.size(), 5u);
    EXPECT_EQ(test.hasMultiPronunciation, opened->hasMultiPronunciation);
}

TEST_F(ArticleReadingHandOffTest, AnArticleShownWholeIsStillTestedUpToItsMark) {
    load(content("p0", 0), 2, folderOf("passage"));
    // Shows the whole article, which the two checks below confirm, before the test is opened. What
    // is shown and what is tested are decided separately.
    reading().toggleEndMark(false);
    ASSERT_FALSE(reading().state().is400More);
    ASSERT_EQ(reading().state().paragraph->at(1).size(), 3u);
    goTest(2);

    ASSERT_TRUE(opened);
    EXPECT_TRUE(shownWords(opened->paragraphs).ends_with("// 直到 天黑 。"));
    EXPECT_EQ(text(opened->uniqueString).substr(0, 12), "春天春天");
    EXPECT_FALSE(opened->uniqueString.contains(QStringLiteral("月亮")));
}

TEST_F(ArticleReadingHandOffTest, TheTaskGoesOnlyWithTheTasksOwnContent) {
    // The task id 77 is offered in all three cases but passed on only if the content's index
    // equals the task's: 1 and 1 match, 0 and 1 do not, and without a task index there is nothing
    // to match.
    const struct {
        const char* name;
        int64_t contentIndex;
        std::optional<int64_t> taskChapterIndex;
        std::optional<int64_t> taskId;
    } cases[] = {
        {"the task's content", 1, 1, 77},
        {"another content", 0, 1, std::nullopt},
        {"no task", 1, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reading().initData(0, c.contentIndex, 1, c.taskChapterIndex, 77);
        QCoro::waitFor(reading().loadContent(content("w", c.contentIndex), folderOf("words")));
        ASSERT_FALSE(reading().state().loadError);
        goTest(1, 77);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->taskId, c.taskId);
    }
}

// Courses of inline contents, so that moving on loads without the network.
class ArticleReadingNextChapterTest : public ::testing::Test {
protected:
    // The shared reading state is emptied, so a content found after nextChapter cannot be left
    // over from another test.
    ArticleReadingNextChapterTest() {
        installProviderContainer();
        setupServiceLocator(getIt());
        reading().setState({});
    }

    static ArticleReadingProvider& reading() {
        return globalProvider().readNotifier(articleReadingProvider);
    }

    TestAppContext context_;
};

TEST_F(ArticleReadingNextChapterTest, TheNextContentIsLoadedRoundTheCourseSkippingEmptyChapters) {
    // The numbers are the contents of each chapter, and both 0 and -1 stand for a chapter without
    // any. From the only content of {1, 0, -1, 2} the search passes chapters 1 and 2 and stops at
    // c3-0. From the end of {-1, 2, 0} it goes past the last chapter and round to c1-0, back in
    // the chapter it started from.
    const struct {
        const char* name;
        std::vector<int> chapters;
        int64_t chapter;
        int64_t section;
        const char* next;
    } cases[] = {
        {"within the chapter", {3, 2}, 0, 1, "c0-2"},
        {"the chapter's last", {3, 2}, 0, 2, "c1-0"},
        {"the course's last wraps", {3, 2}, 1, 1, "c0-0"},
        {"empty chapters are skipped", {1, 0, -1, 2}, 0, 0, "c3-0"},
        {"round to the only chapter with contents", {-1, 2, 0}, 1, 1, "c1-0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useInlineCourse(c.chapters);
        reading().initData(c.chapter, c.section, 1);
        QCoro::waitFor(reading().nextChapter());
        const ArticleReadingModel& state = reading().state();
        ASSERT_TRUE(state.currentContent);
        EXPECT_EQ(state.currentContent->contentId, c.next);
        // The indices in the state must name the same content as the loaded id, since the next
        // step starts from them.
        EXPECT_EQ(QStringLiteral("c%1-%2").arg(state.chapterIndex).arg(state.sectionIndex), c.next);
        EXPECT_FALSE(state.paragraph->empty());
    }
}

TEST_F(ArticleReadingNextChapterTest, WithoutAnyContentLeftTheLearnerIsTold) {
    // No chapter has contents, so the search has to end after one round instead of going on for
    // ever. The chapter index stays at 1.
    useInlineCourse({0, -1});
    reading().initData(1, 0, 1);
    QCoro::waitFor(reading().nextChapter());
    EXPECT_EQ(toastUtils().current()->message, "没有可学习的内容了");
    EXPECT_EQ(reading().state().chapterIndex, 1);
    EXPECT_FALSE(reading().state().currentContent);

    // Puts an empty message in place of the last toast, so the final check shows that no new one
    // has come up.
    toastUtils().show({});
    // With no chapters loaded at all nextChapter does nothing and stays silent, unlike the case
    // above of a course that has chapters but no contents.
    globalProvider().readNotifier(normalExamChapterProvider).setState({});
    QCoro::waitFor(reading().nextChapter());
    EXPECT_EQ(toastUtils().current()->message, "");
}

}  // namespace
