#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/pin_words.h"
#include "utils/string_utils.h"

namespace {

using namespace std::chrono_literals;

constexpr int kChapters = 26;

// Ten code points in a row belong to a chapter, so item must stay within 0 to 9 or it would run
// into the next chapter: chapter 21, item 0 is U+4E00 + 210 = U+4ED2.
QString chapterCharacter(int chapter, int item) {
    return QString(QChar(0x4e00 + chapter * 10 + item));
}

// The chapter whose characters hold the text; -1 for any other text.
int chapterOf(const QString& text) {
    // Only the first character counts. An empty text takes offset -1 and so fails the range check
    // below; U+4ED2 has offset 210, and 210 / 10 gives chapter 21.
    const int offset = text.isEmpty() ? -1 : text.front().unicode() - 0x4e00;
    return offset >= 0 && offset < kChapters * 10 ? offset / 10 : -1;
}

// Timers moved on by hand that note every delay asked for.
class NotingDelays : public ManualDelayScheduler {
public:
    void schedule(milliseconds delay, QObject* context, std::function<void()> task) override {
        // Noted before the task is handed on, so a delay counts even if its task never runs.
        asked.push_back(delay);
        ManualDelayScheduler::schedule(delay, context, std::move(task));
    }
    long count(milliseconds delay) const { return std::count(asked.begin(), asked.end(), delay); }

    std::vector<milliseconds> asked;
};

// A default paper of 26 chapters: chapter i holds 10 characters of its own, the terms 花儿 and
// 天气, and the passage title and topic "题i".
QByteArray preparationPaper() {
    QString words;
    QString terms;
    QString articles;
    QString topics;
    for (int chapter = 0; chapter < kChapters; ++chapter) {
        // Each pass adds one item to all four lists, so the same index finds a chapter's words,
        // terms, passage and topic.
        words += QStringLiteral("<item>");
        for (int item = 0; item < 10; ++item) {
            words += chapterCharacter(chapter, item) + QStringLiteral("{1}(yī)");
        }
        words += QStringLiteral("</item>");
        terms += QStringLiteral("<item>花儿{3}(huār) 天气{1}(tiān,qì)</item>");
        articles += QStringLiteral("<item>《题%1》#*我(wǒ)的(de)家(jiā)。</item>").arg(chapter);
        // The doubled backslash puts a backslash and an n into the XML, not a line break; the
        // first topic is the part before them.
        topics += QStringLiteral("<item>题%1\\n另一题</item>").arg(chapter);
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><resources>"
                           "<string-array name=\"test_machine_words\">") +
            words + QStringLiteral("</string-array><string-array name=\"test_machine_terms\">") +
            terms + QStringLiteral("</string-array><string-array name=\"test_machine_articles\">") +
            articles + QStringLiteral("</string-array><string-array name=\"test_machine_topic\">") +
            topics + QStringLiteral("</string-array></resources>"))
        .toUtf8();
}

TestWord frequentWord(const QString& text, const QString& pinyin, const char* type = "1") {
    TestWord word;
    word.word = text;
    word.pinyin = pinyin;
    word.type = QString::fromUtf8(type);
    word.wrongExtent = 1;
    return word;
}

// The preparation over the stand-in's mock exam, with its waits on a hand-driven clock.
class FrequentWordPreparationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        useStandinServices(server);
        QCoro::waitFor(context.context().compute().initialize());
        ASSERT_TRUE(server.script(
            StandinServer::Script(QStringLiteral("/content/zeltest/test_machine/pc/v3/"
                                                 "test_machine.xml"))
                .contentType(QStringLiteral("application/xml"))
                .body(preparationPaper())
                .times(1000)));
        QCoro::waitFor(exam().initTestMachineVersion());
        ASSERT_FALSE(exam().state().defaultXmlUrl.isEmpty());
        store().setRandomSource(&chance);
        exam().setRandomSource(&chance);
    }

    static FrequentWordProvider& store() {
        return globalProvider().readNotifier(frequentWordProvider);
    }
    static MachineExamProvider& exam() {
        return globalProvider().readNotifier(machineExamProvider);
    }

    // Runs the preparation, moving the clock on in small steps while it waits; false when it
    // has not ended within a minute of real time.
    [[nodiscard]] bool prepare() {
        QCoro::Task<void> preparing = store().prepareTestData();
        const QDeadlineTimer deadline(60s);
        while (!preparing.isReady() && !deadline.hasExpired()) {
            // One turn serves the replies that have come in and then moves the manual clock by 10
            // ms, so a wait of 1000 ms takes about 100 turns. The deadline runs on real time and
            // ends a preparation that hangs.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
            delays->advance(10ms);
        }
        if (!preparing.isReady()) {
            return false;
        }
        QCoro::waitFor(std::move(preparing));
        return true;
    }

    void setFrequentWords(std::vector<TestWord> words) {
        FrequentWordModel model;
        model.testWords = std::move(words);
        // Copied from the model, since words has been moved from by now.
        model.flatTongueWords = model.testWords;
        store().setState(model);
    }

    // Declared before context, whose initializer fills it in: members are initialized in order of
    // declaration, so the null set here would otherwise wipe the pointer that prepare uses.
    NotingDelays* delays = nullptr;
    TestAppContext context{ownedScheduler(delays)};
    StandinServer server;
    FixedRandomSource chance{0.0};
};

TEST_F(FrequentWordPreparationTest,
       FewFrequentWordsFillTheGroupsChapterThenTheDrawnOneGivesTheRest) {
    // Two plain characters, one that chapter 21 also holds, an empty text and one term. The paper
    // needs ten words and two terms, so both groups have to be filled up from a chapter.
    setFrequentWords({frequentWord("花", "huā"), frequentWord("草", "cǎo"),
                      frequentWord(chapterCharacter(21, 0), "yī"), frequentWord("", "kōng"),
                      frequentWord("一点儿", "yī,diǎnr")});

    ASSERT_TRUE(prepare()) << "the preparation did not end";

    const MachineExamModel& paper = exam().state();
    // Group 1 is the largest: chapter 21 gave the fillers; the drawn chapter 0 the passage.
    EXPECT_EQ(paper.currentChapterIndex, 0);
    EXPECT_EQ(paper.topic.value(0), QStringLiteral("题0"));
    const QStringList words = pinWords(paper.dyeWordPins);
    ASSERT_EQ(words.size(), 10);
    // The frequent character of chapter 21 is also one of that chapter's own, so it could come in
    // twice; the set would then be smaller than 10.
    EXPECT_EQ(std::set<QString>(words.begin(), words.end()).size(), 10u) << "no text twice";
    // The empty text would fail here too, as chapterOf gives -1 for it. With 花 and 草 both present,
    // the other eight are from chapter 21.
    for (const QString& text : words) {
        EXPECT_TRUE(text == "花" || text == "草" || chapterOf(text) == 21)
            << text.toStdString() << " is a frequent word or of chapter 21";
    }
    EXPECT_TRUE(words.contains("花") && words.contains("草"));
    const QStringList terms = pinWords(paper.dyeTermPins);
    ASSERT_EQ(terms.size(), 2);
    EXPECT_TRUE(terms.contains("一点儿"));
    EXPECT_TRUE(terms.contains("花儿") || terms.contains("天气"));
    for (const auto& pin : paper.dyeTermPins) {
        if (pin->word == "一点儿") {
            EXPECT_EQ(pin->pinyin, "yī,diǎn,r") << "each 儿 reads on its own";
        }
    }
    ASSERT_EQ(paper.wordLine.size(), 1u);
    EXPECT_EQ(paper.wordLine[0].wordList, paper.dyeWordPins);
    ASSERT_EQ(paper.termLine.size(), 1u);
    EXPECT_EQ(paper.termLine[0].wordList, paper.dyeTermPins);
    EXPECT_EQ(paper.testWordString, StringUtils::processSubtitleByDwpList(paper.dyeWordPins));
    EXPECT_EQ(paper.testTermString, StringUtils::processSubtitleByDwpList(paper.dyeTermPins));
    // The second chapter brings the wait of 1200 ms; the waits of 100 ms are not pinned to an
    // exact number.
    EXPECT_EQ(delays->count(1000ms), 1);
    EXPECT_EQ(delays->count(1200ms), 1);
    EXPECT_GE(delays->count(100ms), 1);
}

TEST_F(FrequentWordPreparationTest, EnoughFrequentWordsMakeADrawnPaperOfTheirOwn) {
    std::vector<TestWord> words;
    // The first characters run from U+5000 to U+5063 here and from U+6000 to U+6031 below. Divided
    // by 0x1000 they give 5 and 6, while the chapters' own characters give 4 and 花儿 gives 8, so a
    // filler from the paper would show.
    for (int i = 0; i < 100; ++i) {
        words.push_back(frequentWord(QString(QChar(0x5000 + i)), QStringLiteral("yī")));
    }
    for (int i = 0; i < 50; ++i) {
        words.push_back(
            frequentWord(QString(QChar(0x6000 + i)) + QChar(0x6100 + i), QStringLiteral("yī,yī")));
    }
    setFrequentWords(words);

    ASSERT_TRUE(prepare()) << "the preparation did not end";

    const MachineExamModel& paper = exam().state();
    EXPECT_EQ(paper.currentChapterIndex, 0);
    for (const QString& text : pinWords(paper.dyeWordPins)) {
        EXPECT_EQ(text.front().unicode() / 0x1000, 0x5) << "only frequent characters";
    }
    for (const QString& text : pinWords(paper.dyeTermPins)) {
        EXPECT_EQ(text.front().unicode() / 0x1000, 0x6) << "only frequent terms";
    }
    EXPECT_EQ(paper.dyeWordPins.size(), 10u);
    EXPECT_EQ(paper.dyeTermPins.size(), 2u);
    EXPECT_EQ(delays->count(1000ms), 1);
    EXPECT_EQ(delays->count(1200ms), 0) << "no second chapter, no second wait";
}

}  // namespace
