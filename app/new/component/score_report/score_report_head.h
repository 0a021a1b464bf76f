#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class ScoreReportRing;
class TextView;

// The head of a result report: the pill with the share of learners beaten and the grade card
// picture, then a card with the grade, the warning tags, the review and, when `colors` are
// given, the total in a ring.
class ScoreReportHead : public QWidget {
    Q_OBJECT
public:
    struct Content {
        double score = 0;
        // None until it is drawn: the pill leaves the number out.
        std::optional<int64_t> numberOfDefeatedPlayers;
        QStringList tip;
        QString evaluate;
        QList<QColor> colors;
    };

    explicit ScoreReportHead(const Content& content, QWidget* parent = nullptr);

    TextView* pillText() const { return pillText_; }
    TextView* gradeText() const { return gradeText_; }
    // None without colours.
    ScoreReportRing* ring() const { return ring_; }
    // The tags as shown, in order.
    QList<TextView*> tagTexts() const { return tagTexts_; }

private:
    TextView* pillText_ = nullptr;
    TextView* gradeText_ = nullptr;
    ScoreReportRing* ring_ = nullptr;
    QList<TextView*> tagTexts_;
};
