#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "entity/test_word.h"

class MediaScheduler;
class RepeatingTimer;
struct TrainingServices;

// The colours of the intensive pages.
namespace intensive_train_colors {
inline constexpr QRgb kGood = 0xFF22D77D;
inline constexpr QRgb kFair = 0xFFFFA501;
inline constexpr QRgb kPoor = 0xFFFF5259;
inline constexpr QRgb kText = 0xFF203D40;
inline constexpr QRgb kAccent = 0xFF2BC5D6;
inline constexpr QRgb kPlainBadge = 0xFFF6F9FB;
}  // namespace intensive_train_colors

// How a page lays out the word of an intensive run.
struct IntensiveTrainWordViewOptions {
    // The syllable of character `index`; the word view's own rule when unset.
    QString (*syllableOf)(TestWord& word, int index) = nullptr;
    // The columns spread evenly across the width instead of side by side in the middle.
    bool spreadEvenly = false;
    // Each character's badges one under the other, for a narrow screen.
    bool stackBadges = false;
};

// The current word of an intensive run, one column per character: the initial and final of its
// syllable coloured by their code digits, the character, and the "声母", "韵母" and "声调"
// badges drawn from the digits ("0" good, "1" fair, "2" poor, anything else plain).
class IntensiveTrainWordView : public QWidget {
    Q_OBJECT
public:
    // `codes` holds one three-digit code per character; "444" for each when empty.
    IntensiveTrainWordView(TestWord word, QStringList codes, bool showPinyin,
                           QWidget* parent = nullptr);
    IntensiveTrainWordView(TestWord word, QStringList codes, bool showPinyin,
                           IntensiveTrainWordViewOptions options, QWidget* parent = nullptr);

    // The syllable of character `index` in the word's display pinyin, a retroflex "r" written
    // inside a syllable counted as a syllable of its own.
    static QString syllableOf(TestWord& word, int index);
    // Whether the syllable gets an initial badge.
    static bool hasInitial(const QString& syllable);

    // The views of character `index`, for tests.
    QWidget* initialLabel(int index) const;
    QWidget* finalLabel(int index) const;
    QStringList badgeTexts(int index) const;
    // The badge's fill for its digit.
    static QColor badgeColor(QChar digit);

private:
    struct Column {
        QPointer<QWidget> initial;
        QPointer<QWidget> final_;
        QStringList badges;
    };
    std::vector<Column> columns_;
};

// The other readings of a word: every reading known for it but its own.
QStringList intensiveOtherPinyins(const TestWord& word);

// A ring of width 2 in the accent colour around a circle button, filling over `seconds` and
// calling `onComplete` once when full. It runs from its creation; a new ring starts anew.
class CircularProgressBar : public QWidget {
    Q_OBJECT
public:
    CircularProgressBar(int seconds, std::function<void()> onComplete, qreal side,
                        MediaScheduler* scheduler = nullptr, QWidget* parent = nullptr);
    ~CircularProgressBar() override;

    int seconds() const { return seconds_; }
    // 0 to 1.
    double value() const;
    bool completed() const { return completed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int seconds_;
    std::function<void()> onComplete_;
    MediaScheduler* scheduler_;
    qint64 startedMs_;
    std::unique_ptr<RepeatingTimer> repaint_;
    bool completed_ = false;
};

// The buttons of a word's result: "再测一次", "下一个" and "完成训练".
enum class IntensiveResultAction { again, next, finish };

// The round accent button of a result with its icon and its label under it, named
// "action_<label>"; with `ringSeconds` a result ring runs around it and its completion taps the
// button.
QWidget* intensiveCircleButton(IntensiveResultAction action, std::function<void()> onTap,
                               std::optional<int> ringSeconds = std::nullopt,
                               MediaScheduler* scheduler = nullptr);

// The outlined pill "已收藏" (collect 1) or "收藏".
QWidget* intensiveCollectPill(int64_t collect, std::function<void()> onTap);

// "多音字" for one character, else "多音词", on a small accent pill with `icon`.
QWidget* intensivePolyphoneBadge(const TestWord& word, const QString& icon,
                                 std::function<void()> onTap);

// The white pill under the card: "暂停训练" while training, else "继续训练".
QWidget* intensivePauseControl(bool training, std::function<void()> onTap);

// The light orange tip with the reminder icon over `content`.
QWidget* intensiveTip(QWidget* content);

// The collect toggle of a run's word: the practice words are marked changed, the stored word
// collected or not, the list uploaded and reclassified; gives the word's new flag. A word the
// store does not hold is added to it, collected, so that the collection really holds it.
QCoro::Task<int64_t> toggleIntensiveTrainCollect(const TrainingServices& services, TestWord word);
