#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "framework/global_providers.h"
#include "framework/state_notifier.h"

// The Mandarin syllables by initial (rows) and final (columns). A cell holds the syllable in
// pinyin without tone marks, or the empty text where the combination does not exist.
struct PronunciationTableModel {
    // 34 column headings; "ueng\n(ong)" is drawn on two lines.
    QStringList finalTitles;
    // "---" (no initial) and the 21 initials.
    QStringList initialTitles;
    // Row heading to its 34 cells in the columns' order: the popup reads this one...
    QMap<QString, QStringList> syllableMap;
    // ...and the grid draws its rows from this one, of the same content.
    QMap<QString, QStringList> syllableTable;

    static PronunciationTableModel standard();
};

// The notifier of the table; its state never changes.
class PronunciationTableProvider : public StateNotifier<PronunciationTableModel> {
public:
    PronunciationTableProvider() : StateNotifier(PronunciationTableModel::standard()) {}

    // A tapped heading: `index` 0 for an initial, 1 for a final. The name becomes the active
    // heading, no syllable stays active and, unless it is "---", the trainer opens on it.
    void clickPronunciation(int index, const QString& name);
};

// The heading tapped last; "-" for none.
class ActivePronunciationNotifier : public StateNotifier<QString> {
public:
    ActivePronunciationNotifier() : StateNotifier(QStringLiteral("-")) {}
};

// The syllable tapped last; "-" for none.
class ActivePinyinNotifier : public StateNotifier<QString> {
public:
    ActivePinyinNotifier() : StateNotifier(QStringLiteral("-")) {}
};

extern const Provider<PronunciationTableProvider> pronunciationTableProvider;
extern const Provider<ActivePronunciationNotifier> activePronunciationProvider;
extern const Provider<ActivePinyinNotifier> activePinyinProvider;
