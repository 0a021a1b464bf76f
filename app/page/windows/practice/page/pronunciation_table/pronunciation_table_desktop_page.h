#pragma once

#include <QWidget>

// The desktop syllable table ("声韵母视频讲解"). Its screen comes with the pronunciation pages;
// until then the practice tab can already open it.
class PronunciationTableDesktopPage : public QWidget {
    Q_OBJECT
public:
    explicit PronunciationTableDesktopPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
