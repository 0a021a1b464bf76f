#pragma once

// The sentence 800: the learning page its result opens again.
void registerSentencePages();
