#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QStringList>

#include "entity/test_word.h"
#include "widget/bottom_sheet/train_word_card.h"

class AudioService;

// The intensive training's word card over a stored word: its pinyin and characters in the
// colours of its last marks, its other readings and the collect chip.
class InstensiveWordCardWidget : public TrainWordCard {
    Q_OBJECT
public:
    InstensiveWordCardWidget(TestWord word, QStringList otherPinyins,
                             std::optional<std::vector<QColor>> textColors,
                             const ControlsServices& services, AudioService& audio,
                             QWidget* parent = nullptr);

    const TestWord& word() const { return word_; }
    // Flips the word's collect and writes it to the stored word; nothing is uploaded here.
    QCoro::Task<> changeCollect(bool collected) override;

private:
    TestWord word_;
};

// The intensive training's word card under the tag "instensive_train_word_sheet": the word's
// pinyin and characters coloured by its last marks, its other readings and the collect chip.
// Centred; a click outside does not close it. On closing, a word whose collect changed starts
// the word store's re-reading and upload; then `onDismiss` runs.
void showInstensiveTrainWordSheet(const ControlsServices& services, QStringList otherPinyins,
                                  std::function<void()> onDismiss, TestWord word,
                                  std::optional<std::vector<QColor>> textColors);
void dismissInstensiveTrainWordSheet();
