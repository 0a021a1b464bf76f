#include <gtest/gtest.h>

#include <QCoroTask>
#include <QDir>
#include <QFileInfo>

#include "entity/test_word.h"
#include "framework/service_settings.h"
#include "lib_audio_record/audio_utils.h"
#include "page/exam/basic_train/basic_train_word_selection.h"
#include "standin_server.h"
#include "support/basic_train_word_store.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"

namespace {

// Sets just the two fields these tests need. The address comes from the pinyin, which is why the
// address test can use one character for all its cases.
TestWord audioWord(const char* characters, const char* pinyin) {
    TestWord word;
    word.word = QString::fromUtf8(characters);
    word.pinyin = QString::fromUtf8(pinyin);
    return word;
}

// Tone marks become digits after the syllable, commas go, ü is written v, and a syllable without a
// mark gets 0: "zhǒng,zi" gives zhong3zi0, and the final r of "huār" counts as a syllable, giving
// hua1r0. Anything that could change the path, query or fragment is refused, and so are capitals.
TEST(BasicTrainReadingAddress, OnlyAPlainPinyinNameEntersTheAddress) {
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.contentBase = QStringLiteral("https://content.example/");
    TestAppContext::current().useSettings(settings);
    const struct {
        const char* pinyin;
        const char* name;  // empty: left out
    } cases[] = {
        {"nǐ,hǎo", "ni3hao3"}, {"lǜ", "lv4"},  {"zhǒng,zi", "zhong3zi0"}, {"huār", "hua1r0"},
        {"../../x", ""},       {"a b", ""},    {"ni3?v=1", ""},           {"x#y", ""},
        {"HAO", ""},           {"%2e%2e", ""}, {"hǎo/../../etc", ""},
    };
    for (const auto& c : cases) {
        // An unfit word is dropped without an error, so the list can be shorter than the words.
        // Callers have to compare the sizes to notice.
        const QStringList urls = AudioUtils::getUrlsByTestWords({audioWord("字", c.pinyin)});
        if (*c.name == '\0') {
            EXPECT_TRUE(urls.isEmpty()) << c.pinyin << ": " << urls.join(u' ').toStdString();
        } else {
            EXPECT_EQ(urls, QStringList{QStringLiteral("https://content.example/zeltest/v5/new/") +
                                        QString::fromUtf8(c.name) + QStringLiteral(".mp3")})
                << c.pinyin << ": " << urls.join(u' ').toStdString();
        }
    }
}

class BasicTrainGroupAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without its content host.
        ASSERT_TRUE(server.isRunning());
        ServiceSettings settings = TestAppContext::loopbackSettings();
        settings.contentBase = server.baseUrl().toString();
        TestAppContext::current().useSettings(settings);
        FileUtils::initFileLocalPath();
    }

    // The merged file, or none when the merge threw.
    static std::optional<QString> merge(std::vector<TestWord> words, int group) {
        // Runs the event loop until the merge is done, so the tests can stay plain functions.
        return QCoro::waitFor(catchingMerge(std::move(words), group));
    }

    // The co_await has to stand inside the try, since that is where the merge's exception comes
    // out. Exceptions other than runtime_error are not caught and fail the test.
    static QCoro::Task<std::optional<QString>> catchingMerge(std::vector<TestWord> words,
                                                             int group) {
        try {
            co_return co_await mergeBasicTrainGroupAudio(std::move(words), group);
        } catch (const std::runtime_error&) {
            co_return std::nullopt;
        }
    }

    StandinServer server;
};

TEST_F(BasicTrainGroupAudioTest, TheContentHostHasAReadingOfEverySeededWord) {
    const std::vector<TestWord> words = basic_train_word_store::words();
    const QStringList urls = AudioUtils::getUrlsByTestWords(words);
    // Equal sizes show that no word was dropped for its pinyin, which the loop below could not
    // notice.
    ASSERT_EQ(urls.size(), static_cast<qsizetype>(words.size()));
    const QString folder =
        QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/content/zeltest/v5/new/");
    for (const QString& url : urls) {
        EXPECT_TRUE(QFileInfo::exists(folder + url.section(u'/', -1))) << url.toStdString();
    }
}

// The number 3 goes into both the merged file's name and the download folder's, which keeps groups
// apart.
TEST_F(BasicTrainGroupAudioTest, AGroupsReadingsAreMergedUnderTheGroupsNumber) {
    const QString path =
        merge({audioWord("你好", "nǐ,hǎo"), audioWord("绿", "lǜ"), audioWord("学习", "xué,xí")}, 3)
            .value_or(QString());
    EXPECT_EQ(path, FileUtils::localRootPath() + QStringLiteral("merged_audio/mergedAudio3.mp3"));
    EXPECT_GT(QFileInfo(path).size(), 1000);
    // FFmpeg's inputs: the readings in the group's order with the pause between them.
    const QString downloads = FileUtils::localRootPath() + QStringLiteral("tmpAudio3/");
    const QString pause = downloads + QStringLiteral("interval/1s.mp3");
    // Downloads are named by their place in the group, not by pinyin. Three readings take two
    // pauses, five inputs in all, with no pause at either end.
    EXPECT_EQ(
        AudioPlatformChannel::mergedAudioInputs(downloads),
        (QStringList{downloads + "0.mp3", pause, downloads + "1.mp3", pause, downloads + "2.mp3"}));
}

// The first two cases pair a good reading with a bad one: "fiào" makes a valid name that the host
// cannot serve, while "../a" makes no address at all. Neither may yield a shorter merge.
TEST_F(BasicTrainGroupAudioTest, AMissingOrUnfitReadingFailsTheMerge) {
    const struct {
        const char* name;
        std::vector<TestWord> words;
    } cases[] = {
        {"a reading the host does not have",
         {audioWord("你好", "nǐ,hǎo"), audioWord("猫", "fiào")}},
        {"a pinyin that makes no plain name",
         {audioWord("你好", "nǐ,hǎo"), audioWord("字", "../a")}},
        {"no words", {}},
    };
    for (const auto& c : cases) {
        // All cases use group 1, so the single check after the loop covers them together.
        EXPECT_EQ(merge(c.words, 1), std::nullopt) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(FileUtils::localRootPath() +
                                   QStringLiteral("merged_audio/mergedAudio1.mp3")))
        << "no part of a group is merged";
}

TEST_F(BasicTrainGroupAudioTest, TheMergeTakesOnlyPlainLocalNames) {
    // The address is a good one, so an empty answer below can come from the folder or output name
    // alone.
    const QStringList urls = AudioUtils::getUrlsByTestWords({audioWord("你好", "nǐ,hǎo")});
    for (const auto& [folder, output] :
         {std::pair{"../tmp", "mergedAudio"}, std::pair{"tmpAudio", "../../x"},
          std::pair{"a/b", "mergedAudio"}, std::pair{"", "mergedAudio"}}) {
        // A refusal is reported here as an empty path, not as an exception.
        EXPECT_TRUE(QCoro::waitFor(AudioUtils::getMergedAudioPath(urls, QString::fromUtf8(folder),
                                                                  true, QString::fromUtf8(output)))
                        .isEmpty())
            << folder << " " << output;
    }
}

}  // namespace
