#include "service/online_args/online_param_map.h"

#include <exception>
#include <string>
#include <utility>

#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "generated/json/base/json_value.h"
#include "utils/clog.h"

namespace {

using ParamJson = nlohmann::ordered_json;

// A present text decoded as the JSON kind a getter reads; throws OnlineParamError otherwise.
template <typename IsKind>
ParamJson onlineParamDecoded(const QString& key, const QString& text, IsKind isKind,
                             const char* kindName) {
    ParamJson json = BoundedJson::tryParse<ParamJson>(text.toStdString());
    if (json.is_discarded()) {
        throw OnlineParamError(key.toStdString() + " is not JSON: " + text.toStdString());
    }
    if (!isKind(json)) {
        throw OnlineParamError(key.toStdString() + " is " + jsonTypeName(json) + ", not " +
                               kindName);
    }
    return json;
}

// A scoring set read from the JSON object of `key`, or the built-in set (logged) when the
// value is missing, empty or not an object.
template <typename Set>
Set onlineParamScoringSet(const OnlineParamMap& map, const char* getter, const QString& key,
                          const Set& builtIn) {
    const QString text = map.getValue(key);
    QString fault = key + QStringLiteral(" is missing");
    if (!text.isEmpty()) {
        try {
            return Set::fromJson(onlineParamDecoded(
                key, text, [](const ParamJson& j) { return j.is_object(); }, "an object"));
        } catch (const std::exception& error) {
            fault = QString::fromUtf8(error.what());
        }
    }
    clog(QString::fromLatin1(getter) + QStringLiteral(" error: ") + fault +
         QStringLiteral(", using the built-in set"));
    return builtIn;
}

}  // namespace

OnlineParamMap::OnlineParamMap() : params_(ParamJson::object()) {}

OnlineParamMap::OnlineParamMap(ParamJson params)
    : params_(params.is_object() ? std::move(params) : ParamJson::object()) {}

QString OnlineParamMap::getValue(const QString& key) const {
    const auto found = params_.find(key.toStdString());
    if (found == params_.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        clog(QStringLiteral("getValue error: ") + key + QStringLiteral(" is ") +
             QString::fromStdString(jsonTypeName(*found)) + QStringLiteral(", not String"));
        return {};
    }
    return QString::fromStdString(found->get<std::string>());
}

QString OnlineParamMap::getString(const QString& key, const QString& defaultValue) const {
    const QString value = getValue(key);
    return value.isEmpty() ? defaultValue : value;
}

bool OnlineParamMap::getBool(const QString& key, bool defaultValue) const {
    const QString value = getValue(key);
    return value.isEmpty() ? defaultValue : value == u"on";
}

int64_t OnlineParamMap::getInt(const QString& key) const {
    const QString value = getValue(key);
    if (value.isEmpty()) {
        return 1;
    }
    if (const auto whole = dart::tryParseInt(value)) {
        return *whole;
    }
    clog(QStringLiteral("getInt error: ") + key + QStringLiteral(": \"") + value +
         QStringLiteral("\" is not a whole number"));
    return 1;
}

ParamJson OnlineParamMap::getList(const ParamJson& defaultValue) const {
    const QString key = QStringLiteral("ads_banner_course");
    const QString value = getValue(key);
    if (value.isEmpty()) {
        return defaultValue;
    }
    return onlineParamDecoded(
        key, value, [](const ParamJson& j) { return j.is_array(); }, "a list");
}

ParamJson OnlineParamMap::getMap(const QString& key,
                                 const std::optional<ParamJson>& defaultValue) const {
    const QString value = getValue(key);
    if (value.isEmpty()) {
        return defaultValue.value_or(ParamJson::object());
    }
    return onlineParamDecoded(
        key, value, [](const ParamJson& j) { return j.is_object(); }, "an object");
}

CoreAlgorithmModel OnlineParamMap::getCoreAlgorithmModel() const {
    return onlineParamScoringSet(*this, "getCoreAlgorithmModel", QStringLiteral("core_algorithm"),
                                 CoreAlgorithmModel::builtIn());
}

KtOnlineParamModel OnlineParamMap::getKtEngineOnlineParam() const {
    return onlineParamScoringSet(*this, "getKtEngineOnlineParam", QStringLiteral("kt_engine_param"),
                                 KtOnlineParamModel());
}
