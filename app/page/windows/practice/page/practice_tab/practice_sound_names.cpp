#include "page/windows/practice/page/practice_tab/practice_sound_names.h"

#include "entity/phoneme_tips_model.h"
#include "page/exam/pronunciation_table/pronunciation_train_provider.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_train_desktop_page.h"

QString practiceSoundPicture(const QString& item) {
    return PronunciationTrainDesktopPage::picturePathOf(
        PronunciationTrainProvider::changePronunciation(item));
}

QString practiceSoundTip(const QString& item) {
    return pronunciationTipMap()
        .value(PronunciationTrainProvider::changePronunciation(item))
        .value_or(QString());
}
