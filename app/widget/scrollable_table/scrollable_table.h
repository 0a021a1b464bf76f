#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "framework/state_notifier.h"
#include "lib_audio_record/media_scheduler.h"
#include "widget/scrollable_table/pronunciation_table_cell.h"

class KXScrollView;
class QScrollBar;
class SpUtil;

// What the syllable table shows and whom it tells of taps. The table's owner fills it: the
// content never changes, the two marks are states the owner keeps.
struct ScrollableTableSource {
    // The column headings; a line break draws a heading on two lines.
    QStringList finalTitles;
    // The row headings.
    QStringList initialTitles;
    // Row heading to its cells in the columns' order, the empty text where no syllable is: the
    // popup reads the first, the grid the second, of the same content.
    QMap<QString, QStringList> syllableMap;
    QMap<QString, QStringList> syllableTable;
    // The heading tapped last and the syllable tapped last.
    std::function<StateNotifier<QString>&()> activePronunciation;
    std::function<StateNotifier<QString>&()> activePinyin;
    // A tapped heading: `index` 0 for an initial, 1 for a final, with its line breaks removed.
    std::function<void(int index, const QString& name)> clickPronunciation;
};

// The initial-by-final syllable table: a frozen header row of the finals and first column of
// the initials that follow the grid when it scrolls either way, and the other way round. A tap
// on a heading goes to the owner; a tap on a syllable marks it and opens its popup next to the
// cell.
class ScrollableTable : public QWidget {
    Q_OBJECT
public:
    // The popups' players store a chosen speed in `preferences`.
    explicit ScrollableTable(SpUtil& preferences, ScrollableTableSource source,
                             QWidget* parent = nullptr,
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
    ScrollableTableSource source_;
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
