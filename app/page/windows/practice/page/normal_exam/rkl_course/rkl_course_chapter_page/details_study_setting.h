#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <QWidget>

class ReadingSettingTile;

// The study settings of the tongue-twister study page: loop and speed, the font size and
// "重置" / "确定". It only shows the page's values and tells the page what was clicked; the page
// changes them and shows them again.
class DetailsStudySetting : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> toggleLoop;
        std::function<void()> changeSpeed;
        std::function<void(int64_t fontMode)> chooseFont;
        std::function<void()> reset;
        std::function<void()> confirm;
    };

    static inline const std::array<QString, 3> kFontLabels{
        QStringLiteral("标准"), QStringLiteral("大"), QStringLiteral("特大")};

    explicit DetailsStudySetting(Actions actions, QWidget* parent = nullptr);

    // Draws the settings anew from the page's values.
    void showValues(int64_t repeatMode, double speed, int64_t fontMode);

    ReadingSettingTile* loopControl() const { return loop_; }
    ReadingSettingTile* speedControl() const { return speed_; }
    // The tappable holder of a font size's face.
    QWidget* fontPart(int64_t index) const { return fontParts_.at(static_cast<size_t>(index)); }
    QWidget* resetButton() const { return reset_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    QWidget* fontRow();
    QWidget* _buildTabItem(int64_t index, bool chosen);

    Actions actions_;
    ReadingSettingTile* loop_ = nullptr;
    ReadingSettingTile* speed_ = nullptr;
    std::array<QWidget*, 3> fontParts_{};
    QWidget* reset_ = nullptr;
    QWidget* confirm_ = nullptr;
};
