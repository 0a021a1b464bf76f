#pragma once

#include <QString>
#include <QWidget>

// The body of the points reward dialog: the coin picture, the message, "+" and the points with
// " 积分", and the button "收下奖励", which closes this dialog by its tag (not whatever is on top).
class DialogEarnMissionPoints : public QWidget {
    Q_OBJECT

public:
    static inline const QString kTag = QStringLiteral("point_dialog");

    DialogEarnMissionPoints(int points, QString message, QWidget* parent = nullptr);

    int points() const { return points_; }
    const QString& message() const { return message_; }
    QWidget* acceptButton() const { return acceptButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int points_;
    QString message_;
    QWidget* picture_ = nullptr;
    QWidget* acceptButton_ = nullptr;
};
