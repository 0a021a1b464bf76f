#pragma once

#include <memory>

#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

// A white frame of a fixed width around `content`, as tall as the content needs at that width,
// for a grab.
inline std::unique_ptr<QWidget> sentenceWidgetFrame(QWidget* content, int width) {
    auto frame = std::make_unique<QWidget>();
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Qt::white);
    frame->setPalette(palette);
    auto* column = new QVBoxLayout(frame.get());
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(content);
    frame->resize(width, frame->hasHeightForWidth() ? frame->heightForWidth(width)
                                                    : frame->sizeHint().height());
    return frame;
}
