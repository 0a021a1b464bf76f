#include "utils/ai_paper_utils.h"

QString AiPaperUtils::pinTone2num(const QString& syllable) {
    static const QString tones = QStringLiteral("āáǎàōóǒòēéěèīíǐìūúǔùǖǘǚǜ");
    static const QString tone0s = QStringLiteral("aoeiuü");
    if (syllable.isEmpty()) {
        return syllable;
    }
    QString numbered = syllable;
    for (const QChar c : syllable) {
        const qsizetype j = tones.indexOf(c);
        if (j >= 0) {
            numbered.replace(c, tone0s[j / 4]);
            numbered += QString::number(j % 4 + 1);
            return numbered.replace(u'ü', u'v');
        }
    }
    numbered += u'0';
    return numbered.replace(u'ü', u'v');
}
