/*
 * Saves one bool as a small JSON object and reads it back, with the same key and path on both
 * sides.
 */
#include "page/sentence_800/sentence_learning/sentence_pinyin_preference.h"

#include <nlohmann/json.hpp>

#include "lib_base/utils/local_json_file.h"
#include "lib_base/utils/owner_only_file.h"
#include "network/sentence_800/sentence_api.h"
#include "utils/clog.h"

namespace {

constexpr char kShowPinyinKey[] = "showPinyin";

}  // namespace

QString SentencePinyinPreference::_pinyinPrefFile() {
    return sentence800::sentenceFilesFolder() + QStringLiteral("/.lunet_pinyin_pref.json");
}

std::optional<bool> SentencePinyinPreference::restore() {
    const std::optional<nlohmann::ordered_json> json =
        LocalJsonFile::readOrSetAside(_pinyinPrefFile(), LocalJsonFile::Shape::object);
    if (!json) {
        return std::nullopt;
    }
    const auto value = json->find(kShowPinyinKey);
    // The type is checked first because get<bool>() throws for anything but a boolean:
    // {"showPinyin": 1} counts as nothing saved.
    if (value == json->end() || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

void SentencePinyinPreference::save(bool showPinyin) {
    const nlohmann::json json{{kShowPinyinKey, showPinyin}};
    // replace answers with an error text, empty on success; a failure ends in the log and the
    // caller is not told.
    if (const QString error =
            OwnerOnlyFile::replace(_pinyinPrefFile(), QByteArray::fromStdString(json.dump()));
        !error.isEmpty()) {
        clog(QStringLiteral("pinyin preference not saved: ") + error);
    }
}
