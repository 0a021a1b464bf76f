#include "new/pages/study/study_provider.h"

const Provider<StudyProvider> studyProvider{
    [](ProviderContainer&) { return std::make_unique<StudyProvider>(StudyModel{}); }};
