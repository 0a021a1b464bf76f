/*
 * Fills the application's word table with made-up rows for benchmarks to read. It writes the
 * entries as one space-separated text, lets the training code parse that into words, sets their
 * scores and inserts them through the word store. The result is the same at every run, as nothing
 * in it is random. The application context has to be in place before the call.
 */
#pragma once

#include <cstddef>
#include <vector>

#include <QChar>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "entity/test_word.h"
#include "framework/app_context.h"
#include "utils/test/train_utils.h"

// The word store the training benchmarks draw from: 6,000 characters and 24,000 two-character
// words over 20 syllables, each of one category, in the outline form the word bank is loaded
// from, with scores spread over 0..99.
inline void seedBenchWordStore() {
    static const char* const syllables[] = {"zhōng", "cāng", "sī",   "shàng", "lǎo", "nián", "hé",
                                            "fēi",   "jiā",  "qù",   "xué",   "bā",  "mā",   "ér",
                                            "yuè",   "wǒ",   "dōng", "rén",   "zì",  "lǜ"};
    constexpr int syllableCount = 20;
    initializeEntityRegistry();
    QStringList items;
    for (int i = 0; i < 30000; ++i) {
        const QString category = QString::number(1 + i % 5);
        const QString first = QString::fromUtf8(syllables[i % syllableCount]);
        if (i < 6000) {
            items << QString(QChar(0x4e00 + i)) + u'{' + category + QStringLiteral("}(") + first +
                         u')';
            continue;
        }
        const int j = i - 6000;
        const QString second = QString::fromUtf8(syllables[(j / syllableCount) % syllableCount]);
        // Index j = 165 gives the characters 0x4e00 + 1 and 0x6000 + 5 with "{1}(nián,jiā)". The
        // second syllable moves on once the first has gone through all 20.
        items << QString(QChar(0x4e00 + j / 160)) + QChar(0x6000 + j % 160) + u'{' + category +
                     QStringLiteral("}(") + first + u',' + second + u')';
    }
    std::vector<TestWord> words = TrainUtils::parseTestWords(items.join(u' '));
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Scores are set after parsing because the text has no place for them.
        words[i].score = static_cast<double>((i * 37) % 100);
    }
    TestWordDao(appContext().database()).insertNewWordRows(words);
}
