/*
 * Puts the learner's frequent wrong words into the first two parts of a mock exam. prepareTestData
 * sorts the words by length, loads a chapter, has getWordList fill each part to the chapter's
 * size, and hands both lists to the exam after the last chapter change. getChapterIndex picks the
 * chapter, at random or by the largest sound group. The draws go through random_, so a substituted
 * source controls them.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <map>

#include "framework/machine_test_delay.h"
#include "new/model/machine_exam_stores.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_services.h"
#include "utils/clog.h"
#include "utils/random_source.h"
#include "utils/string_utils.h"

namespace {

using namespace std::chrono_literals;

// Enough frequent wrong words for a paper of its own in place of a chapter's choice.
constexpr std::size_t kRandomExamCharacters = 100;
constexpr std::size_t kRandomExamTerms = 50;
constexpr int kRandomChapters = 50;
// The chapters that train groups 1 to 5, in group order.
constexpr int kFirstGroupChapter = 21;
constexpr auto kAfterFirstChapter = 1s;
constexpr auto kAfterSecondChapter = 1200ms;
constexpr auto kAfterPreparation = 100ms;

QString preparationFlagText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

// The source is not owned and must outlive its use here.
void FrequentWordProvider::setRandomSource(const RandomSource* random) {
    random_ = random ? random : &RandomSource::system();
}

QCoro::Task<void> FrequentWordProvider::prepareTestData() {
    const LoadGeneration::Ticket owner = session_.ticket();
    // Texts of one UTF-16 unit go to characters, longer ones to terms. Words without text or
    // pinyin are in neither and do not count towards the thresholds.
    std::vector<TestWord> characters;
    std::vector<TestWord> terms;
    for (const TestWord& word : state().testWords) {
        if (word.word.isEmpty() || word.pinyin.isEmpty()) {
            continue;
        }
        (word.word.size() == 1 ? characters : terms).push_back(word);
    }
    clog(QStringLiteral("prepareTestData testWordList1 %1 , testWordList234 %2")
             .arg(characters.size())
             .arg(terms.size()));
    // Both limits must be met: 100 characters with 49 terms still take the chapter of the largest
    // group.
    const bool isRandomExam =
        characters.size() >= kRandomExamCharacters && terms.size() >= kRandomExamTerms;
    _testChapterIndex = getChapterIndex(isRandomExam);
    clog(QStringLiteral("prepareTestData chapterIndex %1 ,isRandomExam %2")
             .arg(_testChapterIndex)
             .arg(preparationFlagText(isRandomExam)));
    const HomeExamCalls& exam = exam_;
    co_await exam.changeChapter(_testChapterIndex);
    co_await machineTestDelay(kAfterFirstChapter, lifetime_.get());
    if (!owner.ownerAlive()) {
        co_return;
    }
    // Kept as lists of their own, since the chapter is changed again below while these still set
    // the sizes and supply the fillers.
    const DyeWordPinList chapterWords = exam.state().dyeWordPins;
    const DyeWordPinList chapterTerms = exam.state().dyeTermPins;
    clog(QStringLiteral("prepareTestData wordList %1 ,termList %2")
             .arg(chapterWords.size())
             .arg(chapterTerms.size()));
    DyeWordPinList words = getWordList(characters, chapterWords);
    DyeWordPinList termPins = getWordList(terms, chapterTerms);
    // Runs on the finished list, so it covers the fillers from the chapter as well as the
    // learner's terms.
    StringUtils::parsedTest2DyeErHuaList(termPins);
    // With enough words the chapter loaded above was already a random one and stays.
    if (!isRandomExam) {
        // The filler items came from the first chapter; the passage and the topic come from a
        // second one.
        _testChapterIndex = getChapterIndex(true);
        clog(QStringLiteral("prepareTestData chapterIndex %1 ,字词补充完毕再次切换")
                 .arg(_testChapterIndex));
        co_await exam.changeChapter(_testChapterIndex);
        co_await machineTestDelay(kAfterSecondChapter, lifetime_.get());
        if (!owner.ownerAlive()) {
            co_return;
        }
    }
    // Placed after the last chapter change, so the learner's words go into the chapter that
    // remains.
    exam.replaceWordParts(std::move(words), std::move(termPins));
    clog(QStringLiteral("prepareTestData wordTestString ") + exam.state().testWordString);
    clog(QStringLiteral("prepareTestData termTestString ") + exam.state().testTermString);
    // Nothing after this wait touches the provider, so no owner check follows.
    co_await machineTestDelay(kAfterPreparation, lifetime_.get());
}

int FrequentWordProvider::getChapterIndex(bool random) {
    if (random) {
        const int chapter = random_->nextInt(kRandomChapters);
        clog(QStringLiteral("getChapterIndex 随机 %1").arg(chapter));
        return chapter;
    }
    const FrequentWordModel& model = state();
    // The order must match the chapters from kFirstGroupChapter on, because the position found
    // here is added to it.
    const std::array<std::size_t, 5> sizes = {model.flatTongueWords.size(), model.noseWords.size(),
                                              model.nlhfWords.size(), model.jqxWords.size(),
                                              model.otherWords.size()};
    // max_element keeps the first of equal sizes.
    const auto position =
        static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    clog(QStringLiteral("getChapterIndex [%1, %2, %3, %4, %5] ,%6")
             .arg(sizes[0])
             .arg(sizes[1])
             .arg(sizes[2])
             .arg(sizes[3])
             .arg(sizes[4])
             .arg(position));
    // Sizes 4, 9, 2, 9, 1 give position 1 and so chapter 22; five empty groups give 21.
    return kFirstGroupChapter + position;
}

DyeWordPinList FrequentWordProvider::getWordList(const std::vector<TestWord>& words,
                                                 const DyeWordPinList& pins) {
    const std::size_t wanted = pins.size();
    // A text may come with several readings: one of them, drawn, stands for it.
    std::vector<QString> texts;
    // The pointers refer into `words`, which must stay unchanged until the picks are converted.
    // The separate list of texts keeps the order of first appearance, which the sorted map would
    // lose.
    std::map<QString, std::vector<const TestWord*>> readings;
    for (const TestWord& word : words) {
        std::vector<const TestWord*>& same = readings[word.word];
        if (same.empty()) {
            texts.push_back(word.word);
        }
        same.push_back(&word);
    }
    std::vector<const TestWord*> picks;
    for (const QString& text : texts) {
        const std::vector<const TestWord*>& same = readings[text];
        // Never empty, as each text was listed together with its first reading. One number is
        // drawn per text, even for a single reading.
        picks.push_back(same[static_cast<std::size_t>(random_->nextInt(int(same.size())))]);
    }
    // Shuffled before the cut below: with 120 texts for 100 places, chance decides which 20 are
    // left out.
    random_->shuffle(picks);
    DyeWordPinList result;
    for (std::size_t i = 0; i < picks.size() && i < wanted; ++i) {
        result.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromTestWord(*picks[i])));
    }
    clog(QStringLiteral("getWordList dyeList %1 ,resultList %2").arg(wanted).arg(result.size()));
    if (result.size() < wanted) {
        DyeWordPinList others;
        for (const auto& pin : pins) {
            const QString text = pin->word.value_or(QString());
            const bool kept = std::any_of(result.begin(), result.end(), [&text](const auto& taken) {
                return taken->word == text;
            });
            // These are the chapter's own pin objects, not copies, so a later change to a filler
            // also shows in the chapter's list.
            if (!kept) {
                others.push_back(pin);
            }
        }
        random_->shuffle(others);
        // With 100 wanted, 30 picked and 10 chapter pins repeating picks, 90 others remain for 70
        // places.
        const std::size_t missing = std::min(wanted - result.size(), others.size());
        result.insert(result.end(), others.begin(), others.begin() + std::ptrdiff_t(missing));
    }
    // Needed when the chapter repeats a text. For pins A, A, B and the pick A, only B is left as a
    // filler; the third place then takes pins[2], so B appears twice.
    for (std::size_t i = result.size(); i < wanted; ++i) {
        result.push_back(pins[i]);
    }
    // Mixes the fillers with the learner's words, which stand in front until here.
    random_->shuffle(result);
    return result;
}
