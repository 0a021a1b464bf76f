#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"

// A scored mark of `length` syllables drawn from a fixed round of characters, starting at
// `first`; its scores, dye and grade vary with `first` so the analyses have work to do.
inline DyeWordPin benchScoredMark(int64_t sub, int first, int length) {
    struct Syllable {
        const char* character;
        const char* pinyin;
    };
    static constexpr Syllable syllables[] = {
        {"山", "shān"}, {"女", "nǚ"},   {"鱼", "yú"},     {"白", "bái"}, {"花", "huā"},
        {"知", "zhī"},  {"识", "shi"},  {"窗", "chuāng"}, {"户", "hu"},  {"军", "jūn"},
        {"关", "guān"}, {"捐", "juān"}, {"翁", "wēng"},   {"绿", "lǜ"},  {"好", "hǎo"},
        {"我", "wǒ"},   {"们", "men"},  {"去", "qù"},     {"安", "ān"},  {"张", "zhāng"},
    };
    QString word;
    QStringList pinyin;
    QStringList scores;
    for (int i = 0; i < length; ++i) {
        const Syllable& syllable = syllables[(first + i) % std::size(syllables)];
        word += QString::fromUtf8(syllable.character);
        pinyin.append(QString::fromUtf8(syllable.pinyin));
        scores.append(QString::number(55 + (first * 7 + i * 13) % 45));
    }
    DyeWordPin mark = DyeWordPin::fromWordAndPinyin(word, pinyin.join(u','));
    mark.sub = sub;
    mark.score = 50 + (first * 11) % 50;
    mark.consonantScore = mark.rhymeScore = mark.toneScore = scores.join(u',');
    mark.dye = QString(length, first % 5 == 0 ? u'1' : first % 7 == 0 ? u'2' : u'0');
    return mark;
}

// One part of a bench paper: its index, how many marks and how many syllables each.
struct BenchPart {
    int64_t sub;
    int marks;
    int length;
};

// The scored marks of the parts in order under the paper's id, the passage (part 2) with a pause
// pair after every fortieth mark.
inline std::vector<DyeWordPin> benchPaperMarks(const QString& paperId,
                                               std::initializer_list<BenchPart> parts) {
    std::vector<DyeWordPin> marks;
    int next = 0;
    for (const BenchPart& part : parts) {
        for (int i = 0; i < part.marks; ++i) {
            marks.push_back(benchScoredMark(part.sub, next++, part.length));
            marks.back().paperId = paperId;
            if (part.sub == 2 && i % 40 == 39) {
                for (int pause = 0; pause < 2; ++pause) {
                    marks.push_back(DyeWordPin::fromWord(QStringLiteral("/")));
                    marks.back().paperId = paperId;
                    marks.back().sub = 2;
                }
            }
        }
    }
    return marks;
}
