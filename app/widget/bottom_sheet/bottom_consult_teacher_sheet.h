#pragma once

#include <functional>

#include "entity/ad_train_add_teacher_entity.h"

// The consult-teacher card of the remote parameter "ad_train_add_teacher" in a bottom sheet;
// `onClose` runs however the sheet closes.
void showConsultTeacherBottomSheet(AdTrainAddTeacherEntity entity, std::function<void()> onClose);
