#pragma once

#include <QString>
#include <QWidget>

class CustomText;

// The round's score on the badge picture, with "本次得分" under it.
class ScoreBadge : public QWidget {
    Q_OBJECT
public:
    explicit ScoreBadge(const QString& score, QWidget* parent = nullptr);
    QString score() const;

private:
    CustomText* score_;
};

// "本次得分：" with the score and "分" on one baseline, the message under it.
class ScoreInfo : public QWidget {
    Q_OBJECT
public:
    ScoreInfo(const QString& score, const QString& message, QWidget* parent = nullptr);
    // The score line as shown, its three runs joined.
    QString scoreLine() const;
    QString message() const;

private:
    CustomText* scoreLine_;
    CustomText* message_;
};

// The white block at the top of the result page: the badge at the left, the score and the
// message beside it.
class ScoreDisplaySection : public QWidget {
    Q_OBJECT
public:
    ScoreDisplaySection(const QString& score, const QString& message, QWidget* parent = nullptr);
    ScoreBadge* badge() const { return badge_; }
    ScoreInfo* info() const { return info_; }

private:
    ScoreBadge* badge_;
    ScoreInfo* info_;
};
