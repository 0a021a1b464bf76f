#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QFuture>
#include <QString>
#include <QWidget>

class ArticleReadingStore;
class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QVBoxLayout;
class SpUtil;
class TaskSet;
class ArticleReadingCustomSpeedRow;

// The reading speeds the speed control steps through, in this order.
inline constexpr std::array<double, 4> kArticleReadingSpeeds{1.0, 1.5, 2.0, 0.75};

// Two decimals without the zeros and the point they end in: 1.0 "1", 0.75 "0.75".
QString formatArticleReadingSpeed(double speed);
// Whether the custom speed field may hold `text`: digits, one point, two decimals at most.
bool acceptsArticleReadingSpeedText(const QString& text);
// The speed a typed text sets; none when it is no number or lies outside 0.4 to 2.5.
std::optional<double> customArticleReadingSpeed(const QString& text);
// The word after "语速：" for a speed.
QString articleReadingSpeedBand(double speed);
// The position of `speed` in the steps; -1 for a custom speed.
int articleReadingSpeedIndex(double speed);
// The step after `speed`; a custom speed goes back to the first step.
double nextArticleReadingSpeed(double speed);

// One control of a settings card: a picture or a large text above a title.
class ReadingSettingTile : public QWidget {
    Q_OBJECT
public:
    ReadingSettingTile(QWidget* parent = nullptr);

    // An empty path shows no picture.
    void setPicture(const QString& path);
    void setHeadline(const QString& text);
    void setTitle(const QString& text);
    QString headline() const;
    QString title() const;
    QString picture() const { return picture_; }

private:
    QLabel* headline_;
    QWidget* pictureBox_;
    QLabel* title_;
    QString picture_;
};

// The loop, speed and confirm parts both reading-settings panels are made of.
namespace reading_setting {
inline constexpr std::array<const char*, 2> kLoopIcons{
    "assets/image/normal_exam/setting/hearset_ic_loop_list_white.png",
    "assets/image/normal_exam/setting/hearset_ic_loop_single_white.png"};
inline constexpr std::array<const char*, 2> kLoopTitles{"列表循环", "单篇循环"};

// The panel's look: light, or dark on the video page.
QString panelStyle(const QString& objectName, bool dark);
// A rounded card holding `content`.
QWidget* card(QLayout* content);
// The custom-speed and volume cards, added to `layout`.
void addSpeedAndVolume(QVBoxLayout& layout, ArticleReadingCustomSpeedRow* customSpeed,
                       TaskSet& tasks);
// A guarded tap area around `tile`.
QWidget* tappable(ReadingSettingTile* tile, std::function<void()> onTap);
void showLoop(ReadingSettingTile& tile, bool single);
void showSpeed(ReadingSettingTile& tile, double speed);
// The toast of a loop change away from `wasSingle`.
void toastLoopChange(bool wasSingle);
// "重置" and "确定" side by side, one share to two.
QWidget* resetConfirmRow(std::function<void()> onReset, std::function<void()> onConfirm,
                         QWidget** reset, QWidget** confirm);
}  // namespace reading_setting

// "自定义语速": a typed speed within 0.4 to 2.5 is stored under the key and handed on; anything
// else is ignored without a word. The field is filled once, from the stored speed.
class ArticleReadingCustomSpeedRow : public QWidget {
    Q_OBJECT
public:
    ArticleReadingCustomSpeedRow(SpUtil& preferences, QString preferenceKey,
                                 std::function<void(double)> onChanged, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    // The trailing "X": empties the field and leaves the speed as it is.
    QWidget* clearButton() const { return clear_; }

private:
    void onTextChanged(const QString& text);

    SpUtil& preferences_;
    QString preferenceKey_;
    std::function<void(double)> onChanged_;
    QLineEdit* field_;
    QWidget* clear_;
};

// "音量" and the system output volume.
class ArticleReadingVolumeRow : public QWidget {
    Q_OBJECT
public:
    explicit ArticleReadingVolumeRow(TaskSet& tasks, QWidget* parent = nullptr);
};

// The passage reading settings: loop, speed, mark legend, custom speed, volume and the mark
// switches. Every change is applied to the reading provider and stored at once; "确定" only
// runs onConfirm. On the video page the loop control is left out and speeds go to the video.
class ArticleReadingSetting : public QWidget {
    Q_OBJECT
public:
    enum class Switch { sub, modulation, accent, wrong, endMark };

    // The speeds are kept in `preferences`.
    ArticleReadingSetting(TaskSet& tasks, SpUtil& preferences, bool isVideo,
                          std::function<void()> onConfirm, QWidget* parent = nullptr);
    ~ArticleReadingSetting() override;

    // The position of the stored "speedValue2" in the steps; -1 when it is none of them.
    int getSpeedIndex() const;

    ReadingSettingTile* loopControl() const { return loop_; }
    ReadingSettingTile* speedControl() const { return speed_; }
    ReadingSettingTile* legendControl() const { return legend_; }
    ArticleReadingCustomSpeedRow* customSpeedRow() const { return customSpeed_; }
    // The switch card of a mark; the "400字" card is hidden while the limit cannot be switched.
    QWidget* switchCard(Switch which) const { return switchCards_[std::size_t(which)]; }
    QCheckBox* switchOf(Switch which) const { return switches_[std::size_t(which)]; }
    QWidget* resetButton() const { return reset_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    QWidget* buildCard();
    QWidget* buildSwitches();
    void stepSpeed();
    void applySpeed(double speed);
    void refresh();

    SpUtil& preferences_;
    bool isVideo_;
    std::function<void()> onConfirm_;
    ArticleReadingStore& provider_;
    int64_t listener_ = 0;
    ReadingSettingTile* loop_ = nullptr;
    ReadingSettingTile* speed_ = nullptr;
    ReadingSettingTile* legend_ = nullptr;
    ArticleReadingCustomSpeedRow* customSpeed_ = nullptr;
    std::array<QWidget*, 5> switchCards_{};
    std::array<QCheckBox*, 5> switches_{};
    QWidget* reset_ = nullptr;
    QWidget* confirm_ = nullptr;
};

namespace TopArticleReadingSheet {
// Opens the passage settings from the top of the page; completes once they have closed, the
// reading provider's setting status true meanwhile.
QFuture<void> show(TaskSet& tasks, SpUtil& preferences, QWidget* context, bool isVideo);
}  // namespace TopArticleReadingSheet
