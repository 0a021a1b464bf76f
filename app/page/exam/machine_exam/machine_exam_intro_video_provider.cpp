/*
 * Decides once, while the notifier is constructed, whether the introduction video is shown and
 * whether it starts large and playing. The remote parameter is weighed against two values in the
 * session store: a close count and a flag that the page was opened. Closing the video raises the
 * stored count, but the limit is compared with it only at the next construction. The address
 * helper stands apart and reads the Wi-Fi state from the global exam model.
 */
#include "page/exam/machine_exam/machine_exam_intro_video_provider.h"

#include <nlohmann/json.hpp>

#include <QUrl>
#include <QUrlQuery>

#include "generated/json/base/json_value.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "service/online_args/online_param_provider.h"

namespace {

const QString kIntroCloseCountKey = QStringLiteral("machineExamPreviewVideoCloseCount");
const QString kIntroPageEnteredKey = QStringLiteral("machineExamPreviewPageEntered");

}  // namespace

MachineExamIntroVideoProvider::MachineExamIntroVideoProvider() : StateNotifier(_createState()) {}

MachineExamIntroVideoState MachineExamIntroVideoProvider::_createState() {
    const nlohmann::ordered_json& param =
        globalProvider().read(onlineParamProvider).testVideoUrlParam.json();
    const auto value = [&](const char* key) {
        return param.is_object() && param.contains(key) ? JsonValue(param.at(key)) : JsonValue();
    };
    // Only a JSON boolean true switches the video on; the number 1 or the text "true" does not.
    const bool display = value("display").json() == true;
    const int64_t count = sessionStore().getInt(kIntroCloseCountKey, 0);
    const int limit = _parseVideoCloseLimit(value("closeCount"));
    // With a limit of 3 the video stays hidden once three closes are stored; a limit of 0 or below
    // means no limit.
    const bool showVideo = display && !(limit > 0 && count >= limit);
    const bool entered = sessionStore().getBool(kIntroPageEnteredKey, false);
    // The flag is read before it is written, so the first opening still sees false here and gets
    // the large, playing start.
    if (!entered) {
        sessionStore().putBool(kIntroPageEnteredKey, true);
    }
    const bool first = showVideo && !entered;
    return {showVideo, first, first};
}

void MachineExamIntroVideoProvider::closeVideo() {
    sessionStore().putInt(kIntroCloseCountKey, sessionStore().getInt(kIntroCloseCountKey, 0) + 1);
    setState(MachineExamIntroVideoState{});
}

int MachineExamIntroVideoProvider::_parseVideoCloseLimit(const JsonValue& value) {
    const nlohmann::ordered_json& json = value.json();
    if (json.is_number_integer()) {
        return json.get<int>();
    }
    QString text;
    if (json.is_string()) {
        text = QString::fromStdString(json.get<std::string>());
    } else if (!json.is_null()) {
        // A fraction such as 2.5 becomes the text "2.5", which toInt refuses, so it ends as 0.
        text = QString::fromStdString(json.dump());
    }
    bool numeric = false;
    const int limit = text.toInt(&numeric);
    return numeric ? limit : 0;
}

QString buildExamIntroUrl(const QString& url, bool autoplay) {
    if (url.isEmpty() || globalProvider().read(machineExamProvider).isWifiConnected != true) {
        return url;
    }
    QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid()) {
        if (!autoplay) {
            return url;
        }
        return url + (url.contains(u'?') ? QStringLiteral("&autoplay=true")
                                         : QStringLiteral("?autoplay=true"));
    }
    QUrlQuery query(parsed);
    // Removing the old entries first leaves at most one autoplay value in the query.
    query.removeAllQueryItems(QStringLiteral("autoplay"));
    if (autoplay) {
        query.addQueryItem(QStringLiteral("autoplay"), QStringLiteral("true"));
    }
    parsed.setQuery(query);
    return parsed.toString();
}
