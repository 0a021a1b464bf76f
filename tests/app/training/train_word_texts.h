#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "entity/test_word.h"

// What the training tests compare: the record's address, the words of a run and its marks as
// "word:sub".
inline const QString kSaveScore = QStringLiteral("/nuvoPay/zelTest/words/saveScore.do");

inline QStringList trainWordTexts(const std::vector<TestWord>& words) {
    QStringList texts;
    for (const TestWord& word : words) {
        texts << word.word;
    }
    return texts;
}

inline QStringList trainMarkTexts(const std::vector<DyeWordPin>& marks) {
    QStringList texts;
    for (const DyeWordPin& mark : marks) {
        texts << mark.word.value_or(QString()) + u':' + QString::number(mark.sub.value_or(0));
    }
    return texts;
}
