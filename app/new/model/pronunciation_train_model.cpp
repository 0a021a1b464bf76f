/*
 * Keeps the trainer's three fixed sound lists and picks one by its group number. Each list is
 * built on first use and then shared by reference. Positions count: the model's tabItemIndex
 * points into them, so reordering a list changes which sound an index means.
 */
#include "new/model/pronunciation_train_model.h"

const QStringList& PronunciationTrainModel::finalList() {
    static const QStringList list{
        "a",   "o(uo)", "e",   "i",   "u",   "ü",   "er",   "ai",   "ei",        "ao",  "ou", "ia",
        "ie",  "ua",    "üe",  "iao", "iou", "uai", "uei",  "an",   "en",        "in",  "ün", "ang",
        "eng", "ing",   "ian", "uan", "üan", "uen", "iang", "uang", "ueng(ong)", "iong"};
    return list;
}

const QStringList& PronunciationTrainModel::initialList() {
    static const QStringList list{"b", "p", "m", "f",  "d",  "t",  "n", "l", "g", "k", "h",
                                  "j", "q", "x", "zh", "ch", "sh", "r", "z", "c", "s"};
    return list;
}

const QStringList& PronunciationTrainModel::toneList() {
    static const QStringList list{"第一声", "第二声", "第三声", "第四声"};
    return list;
}

QStringList PronunciationTrainModel::listOf(int type) {
    switch (type) {
        case 0:
            return initialList();
        case 1:
            return finalList();
        case 2:
            return toneList();
        // An unknown group such as 3 gives an empty list, so check the size before indexing.
        default:
            return {};
    }
}
