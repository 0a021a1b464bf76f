#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "widget/bottom_sheet/train_word_card.h"

class AudioService;

// The basic training's word card over a mark: its pinyin and characters coloured by the
// mark's dye, its other readings and the collect chip.
class BasicWordCardWidget : public TrainWordCard {
    Q_OBJECT
public:
    BasicWordCardWidget(std::shared_ptr<DyeWordPin> dyeWordPin, QStringList otherPinyins,
                        const ControlsServices& services, AudioService& audio,
                        QWidget* parent = nullptr);

    const std::shared_ptr<DyeWordPin>& dyeWordPin() const { return dyeWordPin_; }
    // One colour per digit of the pin's dye; none when it has no dye.
    static std::optional<std::vector<QColor>> buildTextColorList(const DyeWordPin& pin);
    // Flips the pin's collect and writes it to the stored word; nothing is uploaded here.
    QCoro::Task<> changeCollect(bool collected) override;

private:
    std::shared_ptr<DyeWordPin> dyeWordPin_;
};

// Opens the card under the tag "basic_train_word_sheet", centred; a click outside does not
// close it. On closing, a word whose collect changed starts the word store's re-reading and
// upload; then `onDismiss` runs, when given.
void showBasicTrainWordSheet(const ControlsServices& services,
                             std::shared_ptr<DyeWordPin> dyeWordPin, QStringList otherPinyins,
                             std::function<void()> onDismiss = {});
void dismissBasicTrainWordSheet();
