#pragma once

#include <QStringList>

#include "lib_base/route/registered_page_builder.h"

// What the weak-sound practice is opened with: the initials and finals to practise, in order.
struct MachineExamWeaknessWordPracticeArgs {
    QStringList letters;
};

// The weak-sound practice page; it registers its builder.
using MachineExamWeaknessWordPracticeBuilder =
    RegisteredPageBuilder<MachineExamWeaknessWordPracticeArgs>;
