#pragma once

#include <functional>

#include <QColor>
#include <QString>

class CustomText;
class QWidget;

// A wrapping text of the introduction, centred unless told otherwise.
CustomText* realModeIntroText(const QString& text, int weight, qreal size, QRgb color,
                              Qt::Alignment alignment = Qt::AlignHCenter);

// What one introduction step shows above its two buttons.
struct RealModeIntroStep {
    QString picture;
    QString title;
    qreal titleSize = 22;
    QString line;
    qreal lineSize = 16;
    // The right button's label; the left one is always "退出考试".
    QString nextLabel;
};

// The login and verification cards: the picture, the title, the line and the buttons, centred.
QWidget* buildRealModeIntroStep(const RealModeIntroStep& step, std::function<void()> onQuit,
                                std::function<void()> onNext);

// The personal-information card: the admission ticket with the learner's name and the ticket
// number, the buttons and the hint under them.
QWidget* buildRealModeIntroPersonalInfo(const QString& userName, const QString& examNumber,
                                        std::function<void()> onQuit,
                                        std::function<void()> onConfirm);
