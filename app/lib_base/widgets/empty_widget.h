#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "utils/shared_enums.h"

// What a list shows instead of its items: nothing for status none, a small grey progress ring
// while loading, else the "no task" picture over the text ("网络链接失败，请检查网络设置" for
// status error), with an optional action view below; centred, 40 free below.
class EmptyWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString text;
        QString errorText = QStringLiteral("网络链接失败，请检查网络设置");
        EmptyStatus status = EmptyStatus::empty;
        qreal pictureWidth = 160;
        QWidget* action = nullptr;  // taken over
        QColor backgroundColor = Qt::transparent;
        qreal height = 0;  // 0: the height it is given
    };

    explicit EmptyWidget(Options options, QWidget* parent = nullptr);

    EmptyStatus status() const { return status_; }
    // The text shown; empty for none and loading.
    QString shownText() const { return shownText_; }

private:
    EmptyStatus status_;
    QString shownText_;
};
