#pragma once

// Registers the builder of the syllable table page.
void registerPronunciationPages();
