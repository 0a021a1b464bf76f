#pragma once

#include <chrono>

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

// The horizontal shared-axis move between two pages: the old one fades out while sliding away,
// the new one fades in while sliding into place (towards the start going forward, back going
// back). It draws pictures of both pages over the navigator and removes itself at the end; the
// pages themselves are already in their final state and take the pointer meanwhile.
class SharedAxisTransition : public QWidget {
    Q_OBJECT

public:
    static void play(QWidget* over, QPixmap from, QPixmap to, bool forward,
                     std::chrono::milliseconds duration);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SharedAxisTransition(QWidget* over, QPixmap from, QPixmap to, bool forward,
                         std::chrono::milliseconds duration);

    QPixmap from_;
    QPixmap to_;
    bool forward_;
    // A child, so what looks for motion under the navigator finds it.
    QVariantAnimation progress_;
};
