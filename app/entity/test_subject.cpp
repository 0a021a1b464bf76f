/*
 * Builds a test item from its setup and the engine parameters, and converts it to and from JSON.
 * For types 0 and 1 the constructor first cuts the marks into parts with a reference text each,
 * then appends the word of every mark. The engine parameters are applied last, for every type. The
 * last decimal digit of `encode` steers both steps: it sets the punctuation of the part texts and
 * decides whether the material switch is read.
 */
#include "entity/test_subject.h"

#include <algorithm>
#include <stdexcept>

#include <QStringList>

#include "generated/json/base/dart_number.h"
#include "generated/json/base/record_io.h"
#include "utils/clog.h"

template <>
struct records::RecordFields<TestSubject> {
    using S = TestSubject;
    // Besides the setup values, the table covers what the constructor derives: the texts, the
    // parts, the loss score, the mode and both coefficients.
    static constexpr auto fields = std::tuple{
        field("id", &S::id),
        field("encode", &S::encode),
        field("type", &S::type),
        field("mixType", &S::mixType),
        field("time", &S::time),
        field("subTime", &S::subTime),
        field("count", &S::count),
        field("index", &S::index),
        field("texts", &S::texts),
        field("dyeWordPins", &S::dyeWordPins),
        field("paragraphs", &S::paragraphs),
        field("dyeWordPinSs", &S::dyeWordPinSs),
        field("zebra", &S::zebra),
        field("testChars", &S::testChars),
        field("score", &S::score),
        field("fluency", &S::fluency),
        field("subScore", &S::subScore),
        field("wrongCount", &S::wrongCount),
        field("errorDialogTimes", &S::errorDialogTimes),
        field("auName", &S::auName),
        field("auFormat", &S::auFormat),
        field("subScoreRatio", &S::subScoreRatio),
        field("ratioScore", &S::ratioScore),
        field("yScore", &S::yScore),
        field("realReadCount", &S::realReadCount),
        field("realReadTime", &S::realReadTime),
        field("realReadCountSub", &S::realReadCountSub),
        field("realReadTimeSub", &S::realReadTimeSub),
        field("amountPerPar", &S::amountPerPar),
        field("volumeFromEngineResult", &S::volumeFromEngineResult),
        field("courseTitle", &S::courseTitle),
        field("courseName", &S::courseName),
        field("articleTitle", &S::articleTitle),
        field("pauseTimes", &S::pauseTimes),
        field("snr", &S::snr),
        field("volumeSubList", &S::volumeSubList),
        field("coefficient90A", &S::coefficient90A),
        field("coefficient90B", &S::coefficient90B),
        field("lossScore", &S::lossScore),
        field("typeFrom", &S::typeFrom),
        field("calculateWordGroupScore", &S::calculateWordGroupScore),
        field("charScoreUps", &S::charScoreUps),
        field("phonemeScores", &S::phonemeScores),
        field("phonemeCounts", &S::phonemeCounts),
        field("orangeScore", &S::orangeScore),
        field("redScore", &S::redScore),
        field("orangeScore3", &S::orangeScore3),
        field("redScore3", &S::redScore3),
    };
};

namespace {

// The reference text of one part: a "。" after every tenth character, or after every one.
QString testSubjectPartText(const DyeWordPinList& marks, bool stopAfterEach) {
    QString text;
    int counter = 0;
    for (const auto& mark : marks) {
        // A null mark or one without a word adds no text and does not move the counter.
        const QString word = mark && mark->word ? *mark->word : QString();
        for (const QChar c : word) {
            text += c;
            // The counter runs across the marks of a part, so 12 characters get a single stop,
            // after the tenth. With a stop after each, the tenth still gets only one, because the
            // branches exclude each other.
            if (++counter == 10) {
                text += u'。';
                counter = 0;
            } else if (stopAfterEach) {
                text += u'。';
            }
        }
    }
    return text;
}

double testSubjectReal(const QString& text) {
    const auto value = dart::tryParseDouble(text);
    if (!value) {
        throw std::invalid_argument("not a number: " + text.toStdString());
    }
    return *value;
}

}  // namespace

TestSubject::TestSubject(TestSubjectSetup setup, const TestSubjectEngineParams& engine)
    : encode(setup.encode),
      type(setup.type),
      time(setup.time),
      subTime(setup.subTime),
      count(setup.count),
      dyeWordPins(std::move(setup.dwps)),
      zebra(setup.zebra),
      auName(std::move(setup.auName)),
      auFormat(std::move(setup.auFormat)),
      amountPerPar(setup.amountPerPar) {
    // C++ keeps the sign of a remainder, so 10 is added to bring it into 0 to 9: 23 gives 3 and -3
    // gives 7. An absent code counts as 100 and gives 0.
    const int64_t lastDigit = ((encode.value_or(100) % 10) + 10) % 10;
    // An absent type is treated as 0, so such an item is split too.
    const int64_t kind = type.value_or(0);
    if (kind == 0 || kind == 1) {
        splitIntoParts(lastDigit);
        // The words follow the part texts: 2 parts over 50 marks put the parts at 0 and 1 and the
        // words at 2 to 51. Without a split the words start at 0.
        for (const auto& mark : dyeWordPins) {
            texts.push_back(mark && mark->word ? *mark->word : QString());
        }
    }
    applyEngineParams(lastDigit, engine);
}

void TestSubject::splitIntoParts(int64_t lastDigit) {
    const int64_t parts = count.value_or(1);
    // No parts to fill: nothing is split (and nothing is divided by zero).
    if (parts <= 0) {
        return;
    }
    const auto markCount = int64_t(dyeWordPins.size());
    // Zero asks for an even share, rounded up and stored: 100 marks in 3 parts give 34. An absent
    // amount does not equal 0, so it stays absent and stops the split below.
    if (amountPerPar == 0) {
        amountPerPar = (markCount + parts - 1) / parts;
    }
    const int64_t perPart = amountPerPar.value_or(0);
    if (perPart <= 1) {
        return;
    }
    clog(QStringLiteral("--subCount->") + QString::number(parts));
    for (int64_t i = 0; i < parts; ++i) {
        // A part that would run past the marks ends with them.
        const int64_t from = std::min(i * perPart, markCount);
        // The last part takes everything left: 100 marks, 3 parts and an amount of 30 give 30, 30
        // and 40. With 70 marks and an amount of 40 the third part is empty.
        const int64_t to = i + 1 == parts ? markCount : std::min((i + 1) * perPart, markCount);
        DyeWordPinList part(dyeWordPins.begin() + from, dyeWordPins.begin() + to);
        // The text has to be built before the part is moved away. Both lists grow together, so a
        // part and its text share an index.
        texts.push_back(testSubjectPartText(part, lastDigit == 1));
        dyeWordPinSs.push_back(std::move(part));
    }
}

void TestSubject::applyEngineParams(int64_t lastDigit, const TestSubjectEngineParams& engine) {
    lossScore = engine.phonemeScoreLoss;
    // For other digits the mode keeps its initial 2, and a malformed switch goes unnoticed because
    // it is not parsed.
    if (lastDigit >= 4 && lastDigit <= 7) {
        const auto mode = dart::tryParseInt(engine.specialMaterialSwitch);
        if (!mode) {
            throw std::invalid_argument("test_special_material_switch is not an integer");
        }
        typeFrom = *mode;
    }
    // "1.15_1.1" gives 1.15 and 1.1; anything after a second underscore is ignored. A missing or
    // unreadable number throws out of the constructor, so no item is created.
    const QStringList pair = engine.subCoefficient90.split(u'_');
    if (pair.size() < 2) {
        throw std::invalid_argument("test_xs_sub_coefficient_90 needs two values");
    }
    coefficient90A = testSubjectReal(pair[0]);
    coefficient90B = testSubjectReal(pair[1]);
}

TestSubject TestSubject::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TestSubject>(json);
}

nlohmann::ordered_json TestSubject::toJson() const {
    return records::write(*this);
}
