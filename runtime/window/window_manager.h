#pragma once

#include <QPointer>
#include <QSizeF>
#include <QString>

class QWidget;

namespace runtime {

// Window-management service of one engine: acts on the top-level window holding its view.
// Sizes are logical pixels and may be fractional; they are rounded only when applied.
class WindowManager {
public:
    explicit WindowManager(QWidget* view);

    void setSize(QSizeF size);
    void setMinimumSize(QSizeF size);
    void center();
    void setTitle(const QString& title);
    void setResizable(bool resizable);
    void setMaximizable(bool maximizable);
    void show();
    void hide();
    void minimize();
    void close();

    QWidget* window() const;

private:
    QPointer<QWidget> view_;
};

}  // namespace runtime
