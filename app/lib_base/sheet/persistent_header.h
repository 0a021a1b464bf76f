#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;

// What the three-part head of a sheet shows; every member may be left out.
struct PersistentHeaderOptions {
    std::optional<QColor> backgroundColor;  // white when absent
    // Width shares of leading view, title and close button; used only with exactly three.
    QList<int> headFlexList;
    std::optional<qreal> headHeight;  // logical pixels; 60 scaled when absent
    QWidget* headLeading = nullptr;   // taken over by the head; an empty 52 x 52 box when absent
    QString headTitle;
};

// The head of a bottom sheet: the leading view at the left, the title centred on one line and
// the close button at the right, filling its fixed height in the sheet colour.
class SheetHead : public QWidget {
    Q_OBJECT
public:
    explicit SheetHead(PersistentHeaderOptions options, QWidget* parent = nullptr);

    // The shares the three parts get: the given ones when there are exactly three, else 1, 1, 1.
    static QList<int> flexShares(const QList<int>& headFlexList);

    QWidget* leadingPart() const { return leading_; }
    QWidget* titlePart() const { return title_; }
    QWidget* closePart() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* addPart(QHBoxLayout* row, QWidget* content, Qt::Alignment alignment, int share);

    QColor background_;
    QWidget* leading_ = nullptr;
    QWidget* title_ = nullptr;
    QWidget* close_ = nullptr;
};

namespace persistent_header {

// The head pinned at the top of a scrolling sheet; it never shrinks.
SheetHead* persistentHeader(PersistentHeaderOptions options = {});

// The close button: the close image in a transparent 44 x 44 scaled tap area that goes back
// one page, which closes the sheet on top.
QWidget* clearWidget();

}  // namespace persistent_header
