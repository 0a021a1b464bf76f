#pragma once

#include <QStringList>

// What the trainer has selected: the group (0 initials, 1 finals, 2 tones) and the position of
// the item in that group's list.
struct PronunciationTrainModel {
    // Cleared whenever another item is chosen; nothing reads it.
    bool showMJ = false;
    int trainType = 0;
    int tabItemIndex = 0;
    QStringList currentList;
    // Set once the trainer page has built its tabs; nothing reads it.
    bool isInitialized = false;

    static const QStringList& finalList();
    static const QStringList& initialList();
    static const QStringList& toneList();

    // The group's items; an empty list for a group that does not exist.
    static QStringList listOf(int type);
};
