#pragma once

#include <memory>

struct NormalExamServices;

// Registers the builder of the syllable table page.
void registerPronunciationPages(std::shared_ptr<const NormalExamServices> services);
