#pragma once

#include <functional>

#include "page/exam/basic_train/basic_train_test_provider.h"

class ArticleWidget;
class SpUtil;

// The one-time introduction of basic training: over the first word shown in `words`, telling of
// the first word of the run's first group, unless it was shown before on this machine. Runs
// `beforeShow` just before it opens and `onKnown` at "知道了"; false when it does not open.
// Whether it was shown is kept in `preferences`.
bool showBasicTrainIntroOnce(SpUtil& preferences, const ArticleWidget* words,
                             const BasicTrainTestModel& state, bool pinyinEnabled,
                             const std::function<void()>& beforeShow,
                             std::function<void()> onKnown);
