#pragma once

#include <memory>

struct NormalExamServices;

// Registers the builders of the syllable table page and of the trainer of one sound.
void registerPronunciationPages(std::shared_ptr<const NormalExamServices> services);
