#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

#include "lib_base/widgets/decorated_box.h"

class SentenceDisplay;

namespace sentence800 {
struct SentenceItem;
}  // namespace sentence800

// A small filled label; the cards' "上次练习" in white on teal.
class _MetaChip : public DecoratedBox {
    Q_OBJECT
public:
    _MetaChip(const QString& label, const QColor& fill, const QColor& textColor,
              QWidget* parent = nullptr);
};

// One sentence of the home lists: a white bordered card with the sentence and its pinyin at the
// left, the average-score badge after it and the tag at the right. The "上次练习" chip lies over
// the top-left corner of a sentence practised in the last daily round.
class SentenceCard : public QWidget {
    Q_OBJECT
public:
    // An empty `tag` shows none; without `onTap` the card takes no taps.
    SentenceCard(const sentence800::SentenceItem& item, const QString& tag,
                 std::function<void()> onTap, bool showScoreBadge, bool showLastPracticed,
                 QWidget* parent = nullptr);

    SentenceDisplay* sentence() const { return sentence_; }
    // Each is null when the card does not show it.
    QWidget* scoreBadge() const { return scoreBadge_; }
    QWidget* tagChip() const { return tagChip_; }
    _MetaChip* lastPracticedChip() const { return lastPracticedChip_; }
    QWidget* tapArea() const { return tapArea_; }

    // The teal-outlined pill "<score>分".
    static QWidget* _buildScoreBadge(int64_t averageScore);

private:
    SentenceDisplay* sentence_ = nullptr;
    QWidget* scoreBadge_ = nullptr;
    QWidget* tagChip_ = nullptr;
    _MetaChip* lastPracticedChip_ = nullptr;
    QWidget* tapArea_ = nullptr;
};

// Two cards of equal width side by side, top-aligned; both show the score badge and the
// "上次练习" chip, neither a tag.
class SentenceRow : public QWidget {
    Q_OBJECT
public:
    SentenceRow(const sentence800::SentenceItem& left, const sentence800::SentenceItem& right,
                std::function<void()> onLeftTap, std::function<void()> onRightTap,
                QWidget* parent = nullptr);

    SentenceCard* left() const { return left_; }
    SentenceCard* right() const { return right_; }

private:
    SentenceCard* left_;
    SentenceCard* right_;
};

// The same pair with tags and flags of the caller's; without a right sentence the right half
// stays empty.
class _FlatSentenceRow : public QWidget {
    Q_OBJECT
public:
    struct Side {
        QString tag;
        std::function<void()> onTap;
    };

    _FlatSentenceRow(const sentence800::SentenceItem& left,
                     const std::optional<sentence800::SentenceItem>& right, Side leftSide,
                     Side rightSide, bool showScoreBadges, bool showLastPracticed,
                     QWidget* parent = nullptr);

    SentenceCard* left() const { return left_; }
    // Null without a right sentence.
    SentenceCard* right() const { return right_; }

private:
    SentenceCard* left_;
    SentenceCard* right_ = nullptr;
};
