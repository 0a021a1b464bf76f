#pragma once

#include <QString>

// The object-storage key of the user's practice-word list:
// "zeltest/train/word_score/<userId>_words_desktop.json".
QString getFrequentWrongWordOssPath(const QString& userId);
