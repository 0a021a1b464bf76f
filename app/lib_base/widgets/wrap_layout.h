#pragma once

#include <QLayout>
#include <QList>

// Lays its items left to right at their own sizes, starting a new line when the next one does
// not fit, with fixed gaps between items and between lines.
class WrapLayout : public QLayout {
public:
    WrapLayout(int spacing, int runSpacing, QWidget* parent = nullptr);
    ~WrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    // Centres each line in the width instead of starting it at the left.
    void setCentreRuns(bool centre) { centreRuns_ = centre; }

private:
    // Places the items in `rect` (or only measures); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int spacing_;
    int runSpacing_;
    bool centreRuns_ = false;
};
