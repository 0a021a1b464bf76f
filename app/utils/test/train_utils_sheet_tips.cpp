// The training tips that read the home state's exam totals.
#include "common/provider/home_provider.h"
#include "utils/test/train_utils.h"

QString TrainUtils::getTrainBottomSheetTips(BasicTrainType type) {
    return getTrainBottomSheetTips(type,
                                   globalProvider().read(homeProvider).examScoreTotalInfoEntity);
}
