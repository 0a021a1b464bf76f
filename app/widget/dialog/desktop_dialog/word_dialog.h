#pragma once

#include "entity/dye_word_pin.h"
#include "widget/audio_player/compare/compare_audio_services.h"
#include "widget/text/term_services.h"

// Rewrites an erhua pinyin to one syllable per character ("huar" over "花儿" becomes "hua,r")
// and drops every word whose characters and syllables still do not pair up.
void normalizeWordDialogPins(DyeWordPinList& words);

// The desktop word dialog: the request's words as a row of cards under its title, closed by a
// click on the mask. Closing it while a recording runs stops the recorder first.
void showWordDialog(WordDialogRequest request, CompareAudioServices services);
