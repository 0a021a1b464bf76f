#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

// The head of the training setup sheet and the reset it runs. The sheet installs what its own
// state resets and remembers its word total when it opens.
namespace bottom_train_sheet {

using StateReset = std::function<void(int64_t wordTotal, bool isClear)>;

// The open sheet's state reset; none while no sheet is open.
void setStateReset(StateReset reset);
// The word total the open sheet remembered (0 for basic training).
void setWordTotal(int64_t wordTotal);
int64_t wordTotal();

// Puts the pinyin, autoplay and comparison switches back on, stored, and resets the sheet.
void reset(int64_t wordTotal, bool isClear = false);

// "重置" at the head of the sheet: resets with the remembered word total and says so.
class HeadLeading : public QWidget {
    Q_OBJECT
public:
    explicit HeadLeading(QWidget* parent = nullptr);

    QWidget* button() const { return button_; }

private:
    QWidget* button_;
};

}  // namespace bottom_train_sheet
