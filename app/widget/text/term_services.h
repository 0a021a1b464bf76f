#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"

// What the desktop word dialog is opened with.
struct WordDialogRequest {
    DyeWordPinList words;
    QString title;
    int initIndex = 0;
    QString myAudioUrl;
    QString urlPath;
    QString auFormat = QStringLiteral("mp3");
    bool showMastered = false;
    std::function<void()> onDismissWordSheet;
};

// The word cards the term cells open, filled by the composition root; an empty one does nothing.
struct TermServices {
    std::function<void(WordDialogRequest request)> showWordDialog;
    std::function<void(std::shared_ptr<DyeWordPin> pin, QStringList otherPinyins,
                       std::function<void()> onDismiss)>
        showBasicTrainWordSheet;
};
