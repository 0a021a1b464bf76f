#pragma once

#include <functional>
#include <vector>

#include <QPoint>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"

class KXScrollView;
class QScrollBar;
class SpUtil;

// One cell of the pronunciation table: a heading (an initial or a final) or a syllable.
class PronunciationTableCell : public QWidget {
    Q_OBJECT
public:
    enum class Kind { heading, syllable };

    PronunciationTableCell(Kind kind, QString text, std::function<void()> onTap,
                           QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    bool isActive() const { return active_; }
    void setActive(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    QString text_;
    std::function<void()> onTap_;
    bool active_ = false;
};

// The initial-by-final syllable table: a frozen header row of the finals and first column of
// the initials that follow the grid when it scrolls either way, and the other way round. A tap
// on a heading opens its trainer; a tap on a syllable marks it and opens its popup next to the
// cell.
class ScrollableTable : public QWidget {
    Q_OBJECT
public:
    // The popups' players store a chosen speed in `preferences`.
    explicit ScrollableTable(SpUtil& preferences, QWidget* parent = nullptr,
                             MediaEnvironment environment = MediaEnvironment::system());
    ~ScrollableTable() override;

    // Where the popup of a cell opens relative to it: below and left-aligned, but above in the
    // lower part of the window and right-aligned near its right edge. `corner` is the cell's
    // top left corner in the window.
    static QPoint popupOffset(QPoint corner);

    KXScrollView* headerScroll() const { return headerScroll_; }
    KXScrollView* firstColumnScroll() const { return firstColumnScroll_; }
    KXScrollView* gridHorizontalScroll() const { return gridHorizontalScroll_; }
    KXScrollView* gridVerticalScroll() const { return gridVerticalScroll_; }
    PronunciationTableCell* headerCell(int column) const { return headerCells_.at(column); }
    PronunciationTableCell* initialCell(int row) const { return initialCells_.at(row); }
    PronunciationTableCell* syllableCell(int row, int column) const;

private:
    QWidget* buildHeader();
    QWidget* buildBody();
    void follow(QScrollBar* leader, QScrollBar* follower);
    void showActive(const QString& active);
    void showActivePinyin(const QString& active);
    void openPopup(PronunciationTableCell* cell, int row, int column);

    SpUtil& preferences_;
    MediaEnvironment environment_;
    KXScrollView* headerScroll_ = nullptr;
    KXScrollView* firstColumnScroll_ = nullptr;
    KXScrollView* gridHorizontalScroll_ = nullptr;
    KXScrollView* gridVerticalScroll_ = nullptr;
    std::vector<PronunciationTableCell*> headerCells_;
    std::vector<PronunciationTableCell*> initialCells_;
    std::vector<PronunciationTableCell*> syllableCells_;
    int64_t activeListener_ = 0;
    int64_t pinyinListener_ = 0;
};
