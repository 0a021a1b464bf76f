/*
 * Stores a retest set whose word lists live as JSON text inside ordinary columns, and converts
 * between that text and vectors of marks on demand. The getters parse the text anew on each call
 * and the setters replace it whole, so a changed vector has no effect until it is set again. The
 * counts are separate fields that no list setter touches.
 */
#include "entity/wrong_word.h"

#include <nlohmann/json.hpp>

#include "generated/json/base/bounded_json.h"
#include "generated/json/base/record_io.h"

using records::field;

// The specialization has to be declared before code that instantiates it, hence its place above
// the macros and toRow.
template <>
struct records::RecordFields<WrongWord> {
    using T = WrongWord;
    // Here the entries also carry a storage role: id is the primary key and the others are marked
    // as columns. A new member needs both its entry and its mark.
    static constexpr auto fields = std::tuple{
        field("id", &T::id).primaryKey(),
        field("aiPaperId", &T::aiPaperId).column(),
        field("urlPath", &T::urlPath).column(),
        field("auFormat", &T::auFormat).column(),
        field("auFormat1", &T::auFormat1).column(),
        field("type", &T::type).column(),
        field("range", &T::range).column(),
        field("allCount", &T::allCount).column(),
        field("correctCount", &T::correctCount).column(),
        field("remainingCount", &T::remainingCount).column(),
        field("currentCorrectCount", &T::currentCorrectCount).column(),
        field("allWordListStr", &T::allWordListStr).column(),
        field("correctWordListStr", &T::correctWordListStr).column(),
        field("remainingWordListStr", &T::remainingWordListStr).column(),
        field("remainingWordLastListStr", &T::remainingWordLastListStr).column(),
        field("testCount", &T::testCount).column(),
        field("courseId", &T::courseId).column(),
        field("resetTimes", &T::resetTimes).column(),
        field("hasShowedClearTip", &T::hasShowedClearTip).column(),
        field("hasShowedNoMoreTest", &T::hasShowedNoMoreTest).column(),
        field("createTime", &T::createTime).column(),
        field("updateTime", &T::updateTime).column(),
    };
};

RECORD_JSON_IO(WrongWord)
RECORD_TABLE_IO(WrongWord)

namespace {

// Builds the vector in list order and throws at the first element that does not fit, so a caller
// gets the whole list or none of it.
template <typename E, typename Read>
std::vector<E> wrongWordListFromJson(const QString& text, Read fromObject) {
    nlohmann::ordered_json list;
    // Parse errors are rethrown as JsonConvertError so that callers meet one exception type for
    // bad text; other exception types pass through as they are.
    try {
        list = BoundedJson::parse<nlohmann::ordered_json>(text.toStdString());
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonConvertError(std::string("word list is not JSON: ") + error.what());
    }
    // Valid JSON need not be a list: the text {"a":1} parses but is turned down here.
    if (!list.is_array()) {
        throw JsonConvertError("word list is a " + jsonTypeName(list) + ", not a list");
    }
    std::vector<E> elements;
    elements.reserve(list.size());
    for (const auto& object : list) {
        // In [{...}, 3] the second element throws, and the first one, already converted, is
        // discarded with the vector.
        if (!object.is_object()) {
            throw JsonConvertError("word list element is a " + jsonTypeName(object) +
                                   ", not an object");
        }
        elements.push_back(fromObject(object));
    }
    return elements;
}

template <typename E, typename Write>
QString wrongWordListToJson(const std::vector<E>& elements, Write toObject) {
    // Created explicitly as an array, because a default-constructed JSON value is null and would
    // be dumped as null when there are no elements.
    auto list = nlohmann::ordered_json::array();
    for (const auto& element : elements) {
        list.push_back(toObject(element));
    }
    return QString::fromStdString(list.dump());
}

// Treats no text and empty text alike as an empty list, which keeps both away from the parser.
// modelListFromJson has no such check of its own.
std::vector<DyeWordPin> wrongWordListOf(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) {
        return {};
    }
    return WrongWord::modelListFromJson(*text);
}

}  // namespace

// Copies the counts as given without comparing them with the size of allWordList, so the caller
// has to pass matching numbers. The id stays empty.
WrongWord WrongWord::init(const InitArgs& args) {
    WrongWord set;
    set.aiPaperId = args.aiPaperId;
    set.allCount = args.allCount;
    set.auFormat = args.auFormat;
    set.auFormat1 = args.auFormat1;
    set.correctCount = args.correctCount;
    set.courseId = args.courseId;
    set.createTime = args.createTime;
    set.currentCorrectCount = args.currentCorrectCount;
    set.hasShowedClearTip = args.hasShowedClearTip;
    // Not taken from the arguments: a new set starts with this flag at 0.
    set.hasShowedNoMoreTest = 0;
    set.range = args.range;
    set.remainingCount = args.remainingCount;
    set.resetTimes = args.resetTimes;
    set.testCount = args.testCount;
    set.type = args.type;
    set.updateTime = args.updateTime;
    set.urlPath = args.urlPath;
    // These two optionals hold a value, an empty string, rather than nothing; the getters read
    // both forms as no words.
    set.correctWordListStr = QString();
    set.remainingWordLastListStr = QString();
    set.allWordListStr = modelListToJson(args.allWordList);
    // Copies the finished text instead of converting the words twice. The two fields are
    // independent afterwards, so shrinking the remaining list leaves the full list intact.
    set.remainingWordListStr = set.allWordListStr;
    return set;
}

nlohmann::ordered_json WrongWord::toRow() const {
    return records::row(*this);
}

std::vector<DyeWordPin> WrongWord::getAllWordList() const {
    return wrongWordListOf(allWordListStr);
}

std::vector<DyeWordPin> WrongWord::getCorrectWordList() const {
    return wrongWordListOf(correctWordListStr);
}

std::vector<DyeWordPin> WrongWord::getRemainingWordList() const {
    return wrongWordListOf(remainingWordListStr);
}

std::vector<DyeWordPin> WrongWord::getRemainingWordLastList() const {
    return wrongWordListOf(remainingWordLastListStr);
}

void WrongWord::setAllWordList(const std::vector<DyeWordPin>& words) {
    allWordListStr = modelListToJson(words);
}

void WrongWord::setCorrectWordList(const std::vector<DyeWordPin>& words) {
    correctWordListStr = modelListToJson(words);
}

// Changes the list text alone; remainingCount has to be updated by the caller if it is to agree.
void WrongWord::setRemainingWordList(const std::vector<DyeWordPin>& words) {
    remainingWordListStr = modelListToJson(words);
}

void WrongWord::setRemainingWordLastList(const std::vector<DyeWordPin>& words) {
    remainingWordLastListStr = modelListToJson(words);
}

std::vector<DyeWordPin> WrongWord::modelListFromJson(const QString& text) {
    return wrongWordListFromJson<DyeWordPin>(text, &DyeWordPin::fromJson);
}

// Pairs with the getters: an empty vector becomes "", which they read back as an empty vector, so
// "[]" is not written from here.
QString WrongWord::modelListToJson(const std::vector<DyeWordPin>& words) {
    if (words.empty()) {
        return QString();
    }
    return wrongWordListToJson(words, [](const DyeWordPin& pin) { return pin.toJson(); });
}
