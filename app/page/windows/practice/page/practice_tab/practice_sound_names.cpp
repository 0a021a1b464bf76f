/*
 * Turns a sound's name into its picture and tip, passing it through changePronunciation first so
 * that both lookups use the same key; a missing tip gives an empty string.
 */
#include "page/windows/practice/page/practice_tab/practice_sound_names.h"

#include "entity/phoneme_tips_model.h"
#include "new/model/pronunciation_train_store.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_train_desktop_page.h"

QString practiceSoundPicture(const QString& item) {
    return PronunciationTrainDesktopPage::picturePathOf(
        PronunciationTrainStore::changePronunciation(item));
}

QString practiceSoundTip(const QString& item) {
    return pronunciationTipMap()
        .value(PronunciationTrainStore::changePronunciation(item))
        .value_or(QString());
}
