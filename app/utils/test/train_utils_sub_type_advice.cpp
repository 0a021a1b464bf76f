// The string-resource advice of a training sub-type.
#include <nlohmann/json.hpp>

#include "entity/train_data_with_score.h"
#include "utils/test/train_sub_type_process.h"
#include "utils/test/train_utils.h"
#include "utils/xml_utils.h"

// Finds the stored score of the sub-type and turns it into an index into that sub-type's advice
// texts.
QCoro::Task<QString> TrainUtils::getSubTypeTrainAdvice(QString subType, TrainDataWithScore scores) {
    double score = 0;
    if (subTypeKeys().contains(subType)) {
        const nlohmann::ordered_json stored = scores.toJson();
        const auto found = stored.find(subType.toStdString());
        if (found != stored.end() && found->is_number()) {
            score = found->get<double>();
        }
    }
    // Also covers an unknown sub-type and a missing score, which leave the score at 0; no resource
    // is read for them.
    if (score <= 0) {
        co_return defaultAdvice();
    }
    const QString key = subTypeAdviceKey(subType);
    const QStringList advice = co_await XmlUtils::getXmlStringArray(key, XmlUtils::stringsAsset);
    const SubTypeScoreLines lines = TrainSubTypeProcess::scoreLines();
    // Both lines belong to the better band. With lines at 80 and 60, a score of 60 takes entry 1
    // and 59.5 takes entry 2.
    const int entry = score >= static_cast<double>(lines.high)  ? 0
                      : score >= static_cast<double>(lines.low) ? 1
                                                                : 2;
    co_return entry < advice.size() ? advice[entry] : QString();
}
