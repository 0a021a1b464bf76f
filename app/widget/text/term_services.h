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

// The word cards and text helpers the term cells reach. Their owners install them; an empty
// one does nothing (the helper one keeps every pin).
struct TermServices {
    std::function<void(WordDialogRequest request)> showWordDialog;
    std::function<void(std::shared_ptr<DyeWordPin> pin, QStringList otherPinyins,
                       std::function<void()> onDismiss)>
        showBasicTrainWordSheet;
    // True for a pin that cannot be shown as a word: no word or pinyin, or syllables that do
    // not pair with its characters.
    std::function<bool(const DyeWordPin& pin)> filterInvalid;
};

// The application context's installed services.
TermServices& termServices();
