#pragma once

#include <optional>

#include "entity/wrong_word.h"

// The set a result page shows, read again from the table after the collection page changed it;
// none when the page holds no set with an id or its row is gone. Database errors pass on.
std::optional<WrongWord> reloadResultWrongWord(bool hasWrongWord,
                                               const std::optional<WrongWord>& shown);
