#include "utils/test/train_utils.h"

#include "new/model/home_store.h"

// The form of the training tips that reads the home state's exam totals lives with the screens.

QString TrainUtils::getTrainBottomSheetTips(BasicTrainType type) {
    return getTrainBottomSheetTips(type, homeStore().state().examScoreTotalInfoEntity);
}
