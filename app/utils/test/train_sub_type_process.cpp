/*
 * Turns a sub-type score into an advice text or a colour, both judged against the same two score
 * lines from the remote parameters. For advice, the name is mapped to a resource key, the key to a
 * string array that is read once and cached in the application context, and the score's band to an
 * entry of that array. The lines are fetched anew on each call, so a changed parameter takes
 * effect without dropping the cache.
 */
#include "utils/test/train_sub_type_process.h"

#include <cmath>
#include <map>

#include "framework/app_context.h"
#include "service/online_args/online_param_provider.h"
#include "utils/test/train_utils.h"
#include "utils/xml_utils.h"

namespace {

// The advice arrays read so far, by resource key, kept for the context's life.
struct TrainSubTypeAdviceCache {
    // Keyed by resource rather than by name, so "un" and "uen" share one array and one read.
    std::map<QString, QStringList> arrays;
};

TrainSubTypeAdviceCache& trainSubTypeAdviceCache() {
    return AppContext::current("The sub-type advice").state<TrainSubTypeAdviceCache>();
}

// The resource key of every name the advice is asked for.
const std::map<QString, QString>& trainSubTypeAdviceKeys() {
    static const std::map<QString, QString> keys = [] {
        std::map<QString, QString> made;
        for (const QString& subType : TrainUtils::subTypeKeys()) {
            made.emplace(subType, TrainUtils::subTypeAdviceKey(subType));
        }
        // The sub-type keys hold joined spellings such as "un/uen"; these rows add the single
        // spellings and the category names, which would otherwise be unknown.
        const std::pair<const char*, const char*> more[] = {
            {"un", "advice_uen"},
            {"uen", "advice_uen"},
            {"iou", "advice_iou_iu"},
            {"iu", "advice_iou_iu"},
            {"uei", "advice_uei_ui"},
            {"ui", "advice_uei_ui"},
            {"平舌音", "advice_pingsheyin"},
            {"翘舌音", "advice_qiaosheyin"},
            {"前鼻音韵母", "advice_qianbiyin"},
            {"后鼻音韵母", "advice_houbiyin"},
            {"舌根音", "advice_shegenyin"},
            {"双唇音", "advice_shuangchunyin"},
            {"舌尖中音", "advice_shejianzhongyin"},
            {"零声母", "advice_lingshengmu"},
            {"单韵母", "advice_danyunmu"},
            {"前响复韵母", "advice_qianxiangfuyunmu"},
            {"中响复韵母", "advice_zhongxiangfuyunmu"},
            {"后响复韵母", "advice_houxiangfuyunmu"},
            {"平翘舌", "advice_zcs"},
            {"前后鼻音", "advice_nasal"},
            {"nl/hf", "advice_nlhf"},
            {"jqx", "advice_jqx"},
            {"其他", "advice_other"},
        };
        for (const auto& [name, key] : more) {
            made.emplace(QString::fromUtf8(name), QString::fromUtf8(key));
        }
        return made;
    }();
    return keys;
}

}  // namespace

SubTypeScoreLines TrainSubTypeProcess::scoreLines() {
    SubTypeScoreLines lines;
    const auto& config = globalProvider().read(onlineParamProvider).train_config_param;
    // Each line falls back by itself: a record holding just a low line of 50 gives 50 and 80.
    if (config) {
        lines.low = config->subTypeScoreLowLine.value_or(lines.low);
        lines.high = config->subTypeScoreHighLine.value_or(lines.high);
    }
    return lines;
}

QCoro::Task<QString> TrainSubTypeProcess::getAdvice(QString name, double score) {
    const auto key = trainSubTypeAdviceKeys().find(name);
    if (key == trainSubTypeAdviceKeys().end()) {
        co_return QString();
    }
    const QString resourceKey = key->second;
    // The cache is looked up again after the read instead of holding a reference across the
    // suspension. If two calls miss at the same time, both read, and emplace keeps the array
    // stored first.
    if (trainSubTypeAdviceCache().arrays.count(resourceKey) == 0) {
        const QStringList read =
            co_await XmlUtils::getXmlStringArray(resourceKey, XmlUtils::stringsAsset);
        trainSubTypeAdviceCache().arrays.emplace(resourceKey, read);
    }
    const QStringList& advice = trainSubTypeAdviceCache().arrays.at(resourceKey);
    const double whole = std::trunc(score + 0.5);
    const SubTypeScoreLines lines = scoreLines();
    const int entry = whole < static_cast<double>(lines.low)    ? 2
                      : whole < static_cast<double>(lines.high) ? 1
                                                                : 0;
    // An array shorter than expected gives an empty text instead of an access past its end.
    co_return entry < advice.size() ? advice[entry] : QString();
}

uint32_t TrainSubTypeProcess::getSubScoreColor(double score) {
    // The theme's base text colour, red and orange.
    constexpr uint32_t kTextColour = 0xFF203D40;
    constexpr uint32_t kPoorColour = 0xFFFF5259;
    constexpr uint32_t kMiddlingColour = 0xFFFFA501;
    // Fetching the lines may throw; a colour is still returned then, whereas getAdvice lets the
    // exception reach its awaiter.
    SubTypeScoreLines lines;
    try {
        lines = scoreLines();
    } catch (const std::exception&) {
        return kTextColour;
    }
    // The score is compared unrounded, so 59.5 is below a low line of 60 here.
    if (score < static_cast<double>(lines.low)) {
        return kPoorColour;
    }
    if (score < static_cast<double>(lines.high)) {
        return kMiddlingColour;
    }
    return kTextColour;
}
