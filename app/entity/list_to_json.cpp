/*
 * Builds one JSON array from a list of marks, keeping their order. Each mark goes in with its full
 * form or, for object storage, through a helper that may add nothing, one object or several.
 */
#include "entity/list_to_json.h"

#include <nlohmann/json.hpp>

#include "utils/score_result/phoneme_utils.h"

namespace ListToJson {
namespace {

void appendShortForms(nlohmann::ordered_json& list, DyeWordPin& mark, const Options& options) {
    if (!mark.word) {
        return;
    }
    DyeWordPin::OssOptions oss;
    oss.useShowPinyin = options.useShowPinyin;
    oss.uploadNewPinyin = options.uploadNewPinyin;
    const QString word = *mark.word;
    if (!PhonemeUtils::containsPunctuations(word)) {
        list.push_back(mark.toJsonOss(oss));
        return;
    }
    // Only a word with punctuation gets this far; leaving before the loop keeps a word or term
    // from going in piecemeal.
    if (options.isWordOrTerm) {
        return;
    }
    // By code points: a character outside the basic plane is one character too.
    for (const char32_t code : word.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        // A three-character word whose last character is a comma gives three objects: the
        // unchanged mark twice, then a copy whose word is the comma.
        if (PhonemeUtils::isPunctuations(character)) {
            list.push_back(mark.copyWith(character).toJsonOss(oss));
        } else {
            list.push_back(mark.toJsonOss(oss));
        }
    }
}

}  // namespace

nlohmann::ordered_json json(const DyeWordPinList& marks, const Options& options) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::shared_ptr<DyeWordPin>& mark : marks) {
        if (!mark) {
            continue;
        }
        if (options.isOss) {
            appendShortForms(list, *mark, options);
        } else {
            list.push_back(mark->toJson());
        }
    }
    return list;
}

}  // namespace ListToJson
