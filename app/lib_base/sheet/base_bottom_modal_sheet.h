#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/rx.h"
#include "lib_base/sheet/sheet_frame.h"

class QVBoxLayout;
class SheetHead;

// Rebuilds a sheet body after running `change` (which may be empty).
using SheetStateSetter = std::function<void(const std::function<void()>& change)>;
// Builds the body of a sheet; called again on every rebuild.
using SheetBodyBuilder =
    std::function<QWidget*(QWidget* context, const SheetStateSetter& setState)>;

struct BottomModalSheetOptions {
    QString headTitle;
    QWidget* headLeading = nullptr;  // taken over by the sheet
    std::optional<qreal> headHeight;
    QList<int> headFlexList;
    std::optional<QColor> backgroundColor;
    QWidget* bodyLeading = nullptr;   // taken over by the sheet
    QWidget* bodyLeading2 = nullptr;  // taken over by the sheet
    // The scrolling form shows `bodyLeading` at this height; not owned, must outlive the sheet.
    Rx<qreal>* bodyLeadingHeightListenable = nullptr;
    // Height of the scrolling form; 0.6 of the screen height when absent.
    std::optional<qreal> height;
    bool scrollable = true;
    bool enableDrag = false;
    bool isDismissible = true;
};

// The area of a sheet that the caller's builder fills and rebuilds.
class SheetBodyArea : public QWidget {
    Q_OBJECT
public:
    explicit SheetBodyArea(SheetBodyBuilder builder, QWidget* parent = nullptr);

    QWidget* body() const { return body_; }

private:
    void build();
    void setState(const std::function<void()>& change);

    SheetBodyBuilder builder_;
    QVBoxLayout* layout_;
    QPointer<QWidget> body_;
    bool rebuildPending_ = false;
};

// The sheet itself: the head, the fixed rows and the body, in the fixed or scrolling form.
class BottomModalSheet : public SheetFrame {
    Q_OBJECT
public:
    BottomModalSheet(SheetBodyBuilder builder, BottomModalSheetOptions options, qreal screenHeight,
                     QWidget* parent = nullptr);

    SheetHead* head() const { return head_; }
    QWidget* bodyLeading() const { return bodyLeading_; }
    QWidget* bodyLeading2() const { return bodyLeading2_; }
    SheetBodyArea* bodyArea() const { return bodyArea_; }
    // The scrolling form keeps its set height; the fixed one is as high as its column.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFixed(QVBoxLayout* column, BottomModalSheetOptions& options);
    void buildScrolling(QVBoxLayout* column, BottomModalSheetOptions& options, qreal screenHeight);

    QColor background_;
    QWidget* content_ = nullptr;
    SheetHead* head_ = nullptr;
    QWidget* bodyLeading_ = nullptr;
    QWidget* bodyLeading2_ = nullptr;
    SheetBodyArea* bodyArea_ = nullptr;
};

// Opens the standard sheet from the bottom on the navigator that holds `context`; completes
// without a value once the sheet has closed (at once when no navigator holds `context`).
QFuture<void> showBottomModalSheet(QWidget* context, SheetBodyBuilder builder,
                                   BottomModalSheetOptions options = {});
