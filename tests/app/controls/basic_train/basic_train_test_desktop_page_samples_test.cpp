#include <gtest/gtest.h>

#include <QCoroTask>
#include <QFileInfo>
#include <QStringList>

#include "framework/service_settings.h"
#include "lib_audio_record/audio_utils.h"
#include "support/basic_train_word_store.h"
#include "support/test_app_context.h"
#include "utils/test/train_utils.h"
#include "utils/xml_utils.h"

namespace {

// Every word a run against the stand-in can choose, the outline's and the seeded store's, has
// its model reading on the stand-in's content host, so that every group's sample plays.
TEST(BasicTrainSampleReadingsTest, EveryWordARunCanChooseHasItsReadingOnTheContentHost) {
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.contentBase = QStringLiteral("http://content.test/");
    TestAppContext::current().useSettings(settings);
    const QString asset = QStringLiteral("assets/res/outline_table.xml");
    QStringList items =
        QCoro::waitFor(XmlUtils::getXmlStringArray(QStringLiteral("outline_table_words"), asset));
    items << QCoro::waitFor(
        XmlUtils::getXmlStringArray(QStringLiteral("outline_table_terms"), asset));
    std::vector<TestWord> words = TrainUtils::convertRawStringToTestWord(items);
    // An outline that failed to load would leave little to check and let the loop pass, so a
    // minimum count comes first.
    ASSERT_GT(words.size(), 500u) << "the outline was read";
    const std::vector<TestWord> seeded = basic_train_word_store::words();
    words.insert(words.end(), seeded.begin(), seeded.end());

    const QString folder =
        QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/content/zeltest/v5/new/");
    QStringList missing;
    for (const TestWord& word : words) {
        const QStringList urls = AudioUtils::getUrlsByTestWords({word});
        // This also guards front() below, which needs at least one entry.
        ASSERT_EQ(urls.size(), 1) << word.word.toStdString() << " has a plain reading name";
        const QString name = urls.front().section(u'/', -1);
        // A missing file has size 0, so this catches both absent and stunted recordings. They are
        // gathered so that one run names them all.
        if (QFileInfo(folder + name).size() < 1000) {
            missing << word.word + u' ' + name;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u',').toStdString();
}

}  // namespace
