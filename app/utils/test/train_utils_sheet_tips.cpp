#include "utils/test/train_utils.h"

#include "page/home/home_provider.h"

// The form of the training tips that reads the home state's exam totals lives with the screens.

QString TrainUtils::getTrainBottomSheetTips(BasicTrainType type) {
    return getTrainBottomSheetTips(type,
                                   globalProvider().read(homeProvider).examScoreTotalInfoEntity);
}
