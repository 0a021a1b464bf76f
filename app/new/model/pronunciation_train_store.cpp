/*
 * Turns a sound's name, as the trainer's lists spell it, into the names its files are stored
 * under. Both functions look the name up in fixed maps and fall back to the name itself, so plain
 * sounds need no entry.
 */
#include "new/model/pronunciation_train_store.h"

#include <QHash>

namespace {

// The written short forms both maps share.
const QHash<QString, QString>& trainShortForms() {
    // The keys must match the spelling in finalList exactly, brackets included.
    static const QHash<QString, QString> forms{
        {QStringLiteral("o(uo)"), QStringLiteral("o")}, {QStringLiteral("ueng(ong)"), "ong"},
        {QStringLiteral("iou"), QStringLiteral("iu")},  {QStringLiteral("uen"), "un"},
        {QStringLiteral("uei"), QStringLiteral("ui")},
    };
    return forms;
}

// ü as v and the tones by their classical names, as the media files are named.
const QHash<QString, QString>& trainMediaWords() {
    static const QHash<QString, QString> words{
        {QStringLiteral("ü"), QStringLiteral("v")},
        {QStringLiteral("üe"), "ve"},
        {QStringLiteral("ün"), QStringLiteral("vn")},
        {QStringLiteral("üan"), "van"},
        {QStringLiteral("第一声"), QStringLiteral("yin")},
        {QStringLiteral("第二声"), "yang"},
        {QStringLiteral("第三声"), "shang"},
        {QStringLiteral("第四声"), "qu"},
    };
    return words;
}

}  // namespace

QString PronunciationTrainStore::changePronunciation(const QString& name) {
    return trainShortForms().value(name, name);
}

QString PronunciationTrainStore::changeVideoUrl(const QString& name) {
    // The short forms win: "iou" gives "iu" here, "üan" goes on to the second map and gives "van",
    // and "b" is in neither and stays "b".
    if (trainShortForms().contains(name)) {
        return trainShortForms().value(name);
    }
    return trainMediaWords().value(name, name);
}
