#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

// The exam room's topic view: the topic choice, its preparation and the start of speaking,
// after which it calls `onSpeech`.
class RealModeSpeechWidget : public QWidget {
    Q_OBJECT
public:
    RealModeSpeechWidget(QStringList topics, std::function<void()> onSpeech,
                         QWidget* parent = nullptr);

private:
    QStringList topics_;
    std::function<void()> onSpeech_;
};
