/*
 * Turns a decoded word score file into words and sorts words into the groups of the frequent-word
 * store. Reading is strict about JSON kinds and stops at the first bad element. The grouping
 * coroutine runs one worker step after another, because the eight sub-groups are drawn from the
 * result of group 5. The plain functions depend only on their arguments, so they can run away from
 * the event loop.
 */
#include "page/home/frequent_wrong_word/frequent_word_groups.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/test/train_utils.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace frequent_word_groups_detail {

using WordFileJson = nlohmann::ordered_json;

// The member when present and not null; throws when it has another kind than `isKind` accepts.
template <class T>
T wordFileMember(const WordFileJson& element, const char* key, T fallback,
                 bool (WordFileJson::*isKind)() const noexcept) {
    const auto found = element.find(key);
    if (found == element.end() || found->is_null()) {
        return fallback;
    }
    // The kind is tested first because get<T> converts between number kinds: a 1.5 read as int64_t
    // would silently become 1.
    if (!((*found).*isKind)()) {
        throw std::invalid_argument(std::string("\"") + key + "\" is a " + found->type_name());
    }
    return found->get<T>();
}

// Follows the same rules as wordFileMember, but reads a std::string and converts it from UTF-8 to
// QString.
QString wordFileText(const WordFileJson& element, const char* key, const QString& fallback) {
    const auto found = element.find(key);
    if (found == element.end() || found->is_null()) {
        return fallback;
    }
    if (!found->is_string()) {
        throw std::invalid_argument(std::string("\"") + key + "\" is a " + found->type_name());
    }
    return QString::fromStdString(found->get<std::string>());
}

// The element as a word when it is wrong or collected; none otherwise.
std::optional<TestWord> wordFileEntry(const WordFileJson& element) {
    if (!element.is_object()) {
        throw std::invalid_argument(std::string("an element is a ") + element.type_name());
    }
    // An element without "we" is skipped even when its "c" is 1. A "we" that is present but null
    // passes this test and is read as 0.
    if (!element.contains("we")) {
        return std::nullopt;
    }
    const auto wrongExtent =
        wordFileMember<int64_t>(element, "we", 0, &WordFileJson::is_number_integer);
    const auto collect = wordFileMember<int64_t>(element, "c", 0, &WordFileJson::is_number_integer);
    // Either mark is enough: "we" 2 with "c" 0 is kept, "we" 0 with "c" 1 is kept, and "we" 0 with
    // "c" 0 is dropped.
    if (wrongExtent <= 0 && collect != 1) {
        return std::nullopt;
    }
    TestWord word;
    // A missing or null text does not end the reading: the word becomes "*", and pinyin and type
    // become empty.
    word.word = wordFileText(element, "w", QStringLiteral("*"));
    word.pinyin = wordFileText(element, "p", QString());
    word.type = wordFileText(element, "type", QString());
    word.score = wordFileMember<double>(element, "s", 0.0, &WordFileJson::is_number);
    word.wrongExtent = wrongExtent;
    word.collect = collect;
    // Not read from the file, so a word loaded this way starts counting again from zero.
    word.consecutiveWrongCount = 0;
    return word;
}

// A sub-group of group 5: its letters and where its words go.
struct LetterGroup {
    // A function pointer and not a list, so the table can be constexpr and the letters are fetched
    // only when a request is built.
    const QStringList& (*letters)();
    std::vector<TestWord> ClassifiedWrongWords::*words;
};

// Ties each letter set to the member that receives its words. A new sub-group needs a row here as
// well as a member in ClassifiedWrongWords; the loop in classifyTrainWrongWords then handles it.
constexpr LetterGroup kOtherSubGroups[] = {
    {&TrainUtils::velarConsonantRegex, &ClassifiedWrongWords::velarWords},
    {&TrainUtils::bilabialConsonantRegex, &ClassifiedWrongWords::bilabialWords},
    {&TrainUtils::apicalConsonantRegex, &ClassifiedWrongWords::apicalWords},
    {&TrainUtils::noConsonantWordsRegex, &ClassifiedWrongWords::noConsonantWords},
    {&TrainUtils::singleVowelRegex, &ClassifiedWrongWords::singleVowelWords},
    {&TrainUtils::frontDiphthongRegex, &ClassifiedWrongWords::frontDiphthongWords},
    {&TrainUtils::middleDiphthongRegex, &ClassifiedWrongWords::middleDiphthongWords},
    {&TrainUtils::backDiphthongRegex, &ClassifiedWrongWords::backDiphthongWords},
};

}  // namespace frequent_word_groups_detail
using namespace frequent_word_groups_detail;

std::vector<TestWord> getAllWrongWord(const nlohmann::ordered_json& wordScoreFile) {
    // Checked outside the try block, so a file of the wrong shape reaches the caller as an
    // exception and is not mistaken for an empty list.
    if (!wordScoreFile.is_array()) {
        throw std::invalid_argument(std::string("the word score file is a ") +
                                    wordScoreFile.type_name());
    }
    std::vector<TestWord> words;
    // The try surrounds the whole loop: if the third of five elements is malformed, the first two
    // are returned and the last two are not read.
    try {
        for (const WordFileJson& element : wordScoreFile) {
            if (std::optional<TestWord> word = wordFileEntry(element)) {
                words.push_back(std::move(*word));
            }
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getAllWrongWord error: ") + QString::fromUtf8(error.what()));
    }
    return words;
}

SortedWrongWords sortWrongWord(const std::vector<TestWord>& words) {
    SortedWrongWords sorted;
    for (const TestWord& word : words) {
        // A missing type becomes an empty text, which matches no digit, so the word joins none of
        // the four groups.
        const QString type = word.type.value_or(QString());
        // The tests are independent, not alternatives: type "13" puts the word in both
        // flatTongueWords and nlhfWords, so the group sizes can add up to more than the number of
        // words.
        if (type.contains(u'1')) {
            sorted.flatTongueWords.push_back(word);
        }
        if (type.contains(u'2')) {
            sorted.noseWords.push_back(word);
        }
        if (type.contains(u'3')) {
            sorted.nlhfWords.push_back(word);
        }
        if (type.contains(u'4')) {
            sorted.jqxWords.push_back(word);
        }
    }
    return sorted;
}

CollectedWords classifyTrainCollectWords(const std::vector<TestWord>& words) {
    CollectedWords collected;
    // size() counts UTF-16 units, so a character that needs two of them goes to collectTerms, as
    // does an empty word.
    for (const TestWord& word : words) {
        (word.word.size() == 1 ? collected.collectWords : collected.collectTerms).push_back(word);
    }
    return collected;
}

// Takes the words by value so that the coroutine frame owns them across its waits, whatever the
// caller does with its own list.
QCoro::Task<ClassifiedWrongWords> classifyTrainWrongWords(std::vector<TestWord> words) {
    ComputeManager& worker = ComputeManager::instance();
    ClassifiedWrongWords groups;
    SortedWrongWords sorted = co_await worker.compute(&sortWrongWord, words);
    groups.flatTongueWords = std::move(sorted.flatTongueWords);
    groups.noseWords = std::move(sorted.noseWords);
    groups.nlhfWords = std::move(sorted.nlhfWords);
    groups.jqxWords = std::move(sorted.jqxWords);
    LetterGroupRequest other;
    other.letters = TrainUtils::otherWordsRegex();
    // Copied, not moved, because the full list is still needed for testWords at the end.
    other.list = words;
    groups.otherWords =
        co_await worker.compute(&TrainUtils::getPhonemeByLettersByWrongWord, std::move(other));
    // Must follow the step that fills otherWords, since each request searches that list. Each gets
    // its own copy, so a word can land in several sub-groups.
    for (const LetterGroup& group : kOtherSubGroups) {
        LetterGroupRequest request;
        request.letters = group.letters();
        request.list = groups.otherWords;
        groups.*group.words = co_await worker.compute(&TrainUtils::getPhonemeByLettersByWrongWord,
                                                      std::move(request));
    }
    groups.testWords = std::move(words);
    co_return groups;
}
