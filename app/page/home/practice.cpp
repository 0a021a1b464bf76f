#include "page/home/practice.h"

#include <nlohmann/json.hpp>

#include "entity/train_type_model_entity.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"

void Practice::saveLastSingleTrainRecord(const TrainTypeModelEntity& card) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const SelectSingleContent& item :
         card.selectSingleContentList.value_or(std::vector<SelectSingleContent>())) {
        items.push_back(item.toJson());
    }
    nlohmann::ordered_json record;
    record["selectSingleContentList"] = std::move(items);
    record["combinePy"] = card.combinePy.value_or(QString()).toStdString();
    SpUtil::getInstance().putObject(PreferenceKeys::singleTrainRecord, record);
}
