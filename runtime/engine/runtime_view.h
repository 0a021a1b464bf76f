#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace runtime {

// The widget an engine draws into. The host embeds it in its window; the app puts its widget
// tree inside it as the root widget.
class RuntimeView : public QWidget {
public:
    explicit RuntimeView(QWidget* parent = nullptr);

    // The view takes ownership of `root`; a previous root is deleted once control returns to
    // the event loop, so a root may replace itself from one of its own handlers.
    void setRootWidget(QWidget* root);
    QWidget* rootWidget() const { return root_; }

private:
    QVBoxLayout* layout_;
    QPointer<QWidget> root_;
};

}  // namespace runtime
