#pragma once

#include <QList>
#include <QSize>
#include <QWidget>

// Views left to right at their preferred sizes, wrapping at the width, top-left aligned.
class FlowBox : public QWidget {
public:
    explicit FlowBox(int spacing = 0, int runSpacing = 0, QWidget* parent = nullptr);

    // Takes the view over; its preferred size is read once, here.
    void add(QWidget* view);
    const QList<QWidget*>& views() const { return views_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int arrange(int width, bool place) const;

    int spacing_;
    int runSpacing_;
    QList<QWidget*> views_;
    QList<QSize> hints_;
};
