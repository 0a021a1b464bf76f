#pragma once

#include <QWidget>
#include <functional>

// Holds a heavy view that is built only after this view has been shown, so that the page around
// it appears first. Views waiting to be built are built one per event-loop turn, in the order
// they were shown in their window; until then this view is empty.
class FrameSeparateWidget : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*()>;

    explicit FrameSeparateWidget(Builder build, QWidget* parent = nullptr);

    // Null until built.
    QWidget* child() const { return child_; }

signals:
    void built();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();

    Builder build_;
    QWidget* child_ = nullptr;
    bool queued_ = false;
};

namespace FrameSeparateExtension {

// The view `build` makes, built in a later turn than the page that shows it.
FrameSeparateWidget* frameSeparate(FrameSeparateWidget::Builder build);

}  // namespace FrameSeparateExtension
