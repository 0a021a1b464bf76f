#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <optional>

#include "lib_base/widgets/text_span.h"

class TextSpanLayout;

// Shows a tree of text spans wrapped to the widget's width, optionally limited to a number of
// lines, the last of which then ends in an ellipsis or is cut. Tapping a span with a handler
// calls it.
class TextView : public QWidget {
    Q_OBJECT
    // What shows, for those that read widgets by their text.
    Q_PROPERTY(QString text READ displayedText)
public:
    // Throws std::invalid_argument for a line limit below 1.
    explicit TextView(TextSpan span, TextViewOptions options = {}, QWidget* parent = nullptr);
    ~TextView() override;

    const TextSpan& span() const { return span_; }
    // Shows another span with the same options.
    void setSpan(TextSpan span);
    const TextViewOptions& options() const { return options_; }
    // The root span's style with every default filled in.
    const TextStyle& resolvedStyle() const;
    // The text as shown at the current width, with the ellipsis when lines were dropped.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::optional<std::size_t> tappableRunAt(const QPointF& position) const;

    TextSpan span_;
    TextViewOptions options_;
    std::unique_ptr<TextSpanLayout> text_;
    std::optional<std::size_t> pressedRun_;
};
