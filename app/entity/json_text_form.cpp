/*
 * Reads a JSON field as text, and text as a whole number.
 */
#include "entity/json_text_form.h"

#include <string>

#include "generated/json/base/json_convert.h"

QString textFormOf(const nlohmann::ordered_json& object, std::string_view key) {
    const auto it = object.find(std::string(key));
    if (it == object.end() || it->is_null()) {
        return {};
    }
    return json_convert_detail::toText(*it);
}

int64_t wholeNumberOf(const QString& text) {
    bool ok = false;
    // Base 10: " 12 " gives 12, while "12.5" or a number beyond 64 bits gives 0.
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok ? number : 0;
}
