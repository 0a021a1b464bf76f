/*
 * Scores a training run and compares the JSON text that names its weakest sub types. The marks of
 * runPins, a card listing the sub types and a paper go into processSubTypeScore, which returns the
 * text and also stores it in the paper. For word type 0 the figures come from the paper's category
 * scores, otherwise from the syllable scores of the marks. The fixture signs a user in before a
 * paper is built.
 */
#include <gtest/gtest.h>

#include <QCoroTask>

#include "entity/select_single_content.h"
#include "http/network_session.h"
#include "new/utils/user_util.h"
#include "support/test_app_context.h"
#include "utils/test/basic_train_sub_type_score.h"
#include "utils/test/train_utils.h"

namespace {

// A read word: its pinyin and the consonant, rhyme and tone scores per syllable.
DyeWordPin readPin(const char* word, const char* pinyin, const char* consonant, const char* rhyme,
                   const char* tone) {
    // Score texts hold one number per syllable, parted by commas in step with the pinyin. The
    // word's own score is the same for every mark, so differences in the results come from the
    // syllable scores.
    DyeWordPin pin;
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    pin.consonantScore = QString::fromUtf8(consonant);
    pin.rhymeScore = QString::fromUtf8(rhyme);
    pin.toneScore = QString::fromUtf8(tone);
    pin.score = 90;
    return pin;
}

// One group of a run: flat and retroflex initials, n-l and h-f, tones, finals.
const std::vector<DyeWordPin>& runPins() {
    // Built once and shared by reference; callers must not expect a copy of their own. 学习 has two
    // syllables but one rhyme score, so only 学 counts towards the finals. The comma's zeros must
    // not pull an average down.
    static const std::vector<DyeWordPin> pins{
        readPin("字", "zì", "70", "90", "80"),  readPin("知", "zhī", "80", "90", "70"),
        readPin("是", "shì", "90", "90", "85"), readPin("你", "nǐ", "60", "90", "60"),
        readPin("来", "lái", "80", "90", "90"), readPin("好", "hǎo", "50", "90", "60"),
        readPin("秋", "qiū", "90", "66", "70"), readPin("多", "duō", "90", "77", "70"),
        readPin("略", "lüè", "90", "55", "85"), readPin("学习", "xué,xí", "95,75", "80", "90,90"),
        readPin("，", "，", "0", "0", "0"),
    };
    return pins;
}

TrainTypeModelEntity subTypeCard(int type) {
    TrainTypeModelEntity card;
    card.wordType = type;
    // Kept in a variable because begin and end must come from the same list; two calls would give
    // iterators into two different ones.
    const QStringList list = TrainUtils::getSubTypeList(type);
    card.subTypeList = std::vector<QString>(list.begin(), list.end());
    return card;
}

SelectSingleContent pickedItem(const char* content) {
    SelectSingleContent item;
    item.content = QString::fromUtf8(content);
    return item;
}

TrainTypeModelEntity singleCard(std::vector<SelectSingleContent> items) {
    TrainTypeModelEntity card;
    card.wordType = 7;
    card.selectSingleContentList = std::move(items);
    return card;
}

struct SubTypeCase {
    const char* name;
    int wordType;
    int subType;
    std::optional<TrainTypeModelEntity> card;
    std::vector<DyeWordPin> pins;
    const char* expected;
};

// The category scores are chosen to expose the ranking for word type 0. The 0 is left out as
// unread and the tone score of 10 is not ranked, so 70 and 75 are the two weakest.
TrainAiPaper trainPaperOf(int wordType) {
    TrainAiPaper::Args args;
    args.id = QStringLiteral("7_1700000000000");
    args.trainType = 1;
    args.wordType = wordType;
    TrainAiPaper paper(args);
    paper.zcsScore = 80;
    paper.nasalScore = 70;
    paper.nlhfScore = 0;
    paper.jqxScore = 90;
    paper.otherScore = 75;
    paper.toneScore = 10;
    return paper;
}

// A paper belongs to a signed-in learner.
class BasicTrainSubTypeScore : public ::testing::Test {
protected:
    // The same user id, 7, opens the paper's id and is saved as the user in the deduction test.
    void SetUp() override {
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("7"));
        TestAppContext::current().useNetworkSession(session);
    }
};

TEST_F(BasicTrainSubTypeScore, NamesTheTwoWeakestSubTypesOfTheRun) {
    // The sub type is a place in the list of its word type: 2 picks 阳平 in the tone list, while 0
    // ranks the whole list. The cases below look their place up by name, so they survive a
    // reordering of that list.
    const int toneSecond = 2;
    // Scores are averages over the matching syllables. 翘舌音 is 85 from 知 with 80 and 是 with 90; x
    // is 85 from 95 and 75; üe is 67.5 from 略 with 55 and 学 with 80. When some sub types were
    // read, unread ones such as f are skipped. When none of the nasal finals was read, both are
    // named with 0. A run with no usable score at all gives an empty text.
    const SubTypeCase cases[] = {
        {"flat against retroflex", 1, 0, subTypeCard(1), runPins(),
         R"([{"n":"平舌音","sc":70.0},{"n":"翘舌音","sc":85.0}])"},
        {"no nasal read: both named with 0", 2, 0, subTypeCard(2), runPins(),
         R"([{"n":"前鼻音韵母","sc":0.0},{"n":"后鼻音韵母","sc":0.0}])"},
        {"n-l and h-f ranked, f unread", 3, 0, subTypeCard(3), runPins(),
         R"([{"n":"h","sc":50.0},{"n":"n","sc":60.0}])"},
        {"j-q-x ranked", 4, 0, subTypeCard(4), runPins(),
         R"([{"n":"x","sc":85.0},{"n":"q","sc":90.0}])"},
        {"classes of the other initials and finals", 5, 0, subTypeCard(5), runPins(),
         R"([{"n":"舌根音","sc":50.0},{"n":"中响复韵母","sc":66.0}])"},
        {"tones ranked", 6, 0, subTypeCard(6), runPins(),
         R"([{"n":"上声","sc":60.0},{"n":"阴平","sc":70.0}])"},
        {"one tone", 6, toneSecond, subTypeCard(6), runPins(), R"([{"n":"阳平","sc":90.0}])"},
        {"a written iu is iou/iu", 5,
         static_cast<int>(TrainUtils::getSubTypeList(5).indexOf("iou/iu")), subTypeCard(5),
         runPins(), R"([{"n":"iou/iu","sc":66.0}])"},
        {"a final written ve is üe", 5,
         static_cast<int>(TrainUtils::getSubTypeList(5).indexOf("üe")), subTypeCard(5), runPins(),
         R"([{"n":"üe","sc":67.5}])"},
        {"whole range from the paper's categories", 0, 0, std::nullopt, runPins(),
         R"([{"n":"前后鼻音","sc":70.0},{"n":"其他","sc":75.0}])"},
        {"single: o scored by uo", 7, 0, singleCard({pickedItem("o"), pickedItem("zh")}), runPins(),
         R"([{"n":"o","sc":77.0},{"n":"zh","sc":80.0}])"},
        {"single without a card", 7, 0, std::nullopt, runPins(), ""},
        {"only punctuation and unread",
         3,
         0,
         subTypeCard(3),
         {readPin("，", "，", "0", "0", "0"), readPin("你", "nǐ", "", "90", "60")},
         ""},
        {"a second syllable without a rhyme score is left out",
         5,
         static_cast<int>(TrainUtils::getSubTypeList(5).indexOf("i")),
         subTypeCard(5),
         {readPin("学习", "xué,xí", "0,0", "80", "90,90")},
         R"([{"n":"i","sc":0.0}])"},
    };
    for (const SubTypeCase& c : cases) {
        // A fresh paper for each case, because the call writes its result into the paper it is
        // given.
        TrainAiPaper paper = trainPaperOf(c.wordType);
        const QString text = processSubTypeScore(paper, c.pins, c.subType, QString(), c.card);
        EXPECT_EQ(text.toStdString(), c.expected) << c.name;
        EXPECT_EQ(paper.ev, text) << c.name;
    }
}

// With word type 7 the combination passed in, zhong, replaces the paper's sub type zh. With any
// card of type 1 the same argument leaves the paper's value alone.
TEST_F(BasicTrainSubTypeScore, ASingleTrainingCombinationBecomesThePapersSubType) {
    TrainAiPaper paper = trainPaperOf(7);
    paper.scoreSubType = QStringLiteral("zh");
    processSubTypeScore(paper, runPins(), 0, QStringLiteral("zhong"),
                        singleCard({pickedItem("zh"), pickedItem("ong")}));
    EXPECT_EQ(paper.scoreSubType, QStringLiteral("zhong"));

    TrainAiPaper other = trainPaperOf(1);
    other.scoreSubType = QStringLiteral("zh");
    processSubTypeScore(other, runPins(), 0, QStringLiteral("zhong"), subTypeCard(1));
    EXPECT_EQ(other.scoreSubType, QStringLiteral("zh")) << "only a single training";
}

TEST_F(BasicTrainSubTypeScore, AnOrganisationsDeductionIsAppliedOnce) {
    UserInfo user;
    user.userId = QStringLiteral("7");
    user.duxueUserOrg = 3;
    GetInfoDataDuxueParam param;
    param.deductRange = QStringLiteral("70_85");
    param.deductRatio = QStringLiteral("1.2_1.1_1.05");
    user.duxueParam = param;
    // The save is waited for because scoring looks at the current user; the check below confirms
    // that the user is in place.
    QCoro::waitFor(UserUtil::saveUser(user));
    ASSERT_EQ(UserUtil::user().duxueUserOrg, 3);

    TrainAiPaper letters = trainPaperOf(1);
    const QString reduced = processSubTypeScore(letters, runPins(), 0, QString(), subTypeCard(1));
    // Compared with the text the same marks give without an organisation. Only the difference is
    // checked, not the reduced amounts.
    EXPECT_NE(reduced.toStdString(), R"([{"n":"平舌音","sc":70.0},{"n":"翘舌音","sc":85.0}])")
        << "scores of the marks are reduced";

    // The paper's category scores were reduced with the paper; they are not reduced again.
    TrainAiPaper whole = trainPaperOf(0);
    // Same text as in the table above, where no organisation is set.
    EXPECT_EQ(processSubTypeScore(whole, runPins(), 0, QString(), std::nullopt).toStdString(),
              R"([{"n":"前后鼻音","sc":70.0},{"n":"其他","sc":75.0}])");
}

}  // namespace
