#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_speech_widget.h"

#include <utility>

#include <QLabel>
#include <QVBoxLayout>

RealModeSpeechWidget::RealModeSpeechWidget(QStringList topics, std::function<void()> onSpeech,
                                           QWidget* parent)
    : QWidget(parent), topics_(std::move(topics)), onSpeech_(std::move(onSpeech)) {
    auto* column = new QVBoxLayout(this);
    for (const QString& topic : topics_) {
        column->addWidget(new QLabel(topic));
    }
    column->addStretch(1);
}
