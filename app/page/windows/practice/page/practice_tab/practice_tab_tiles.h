#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "page/windows/practice/page/practice_tab/practice_train_items.h"

// The small views of the practice tab's recommendation cards.

// A small outlined teal pill with a fold arrow, a card header's link.
QWidget* practiceHeaderPill(const QString& label, std::function<void()> onTap);

// The tiles in a row that scrolls sideways when it is wider than the card.
QWidget* practiceTileRow(const std::vector<QWidget*>& tiles);

// A tile of the weak sounds or weak pairs: picture, title with the weak tag on the first
// tiles, and up to two lines of text.
class PracticeRecommendTile : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString picture;
        QString title;
        QString text;
        bool weak = false;
    };

    PracticeRecommendTile(Content content, std::function<void()> onTap, QWidget* parent = nullptr);

    const Content& content() const { return content_; }
    QWidget* tapArea() const { return tapArea_; }
    // Absent on tiles without the tag.
    QWidget* weakTag() const { return weakTag_; }

private:
    Content content_;
    QPointer<QWidget> tapArea_;
    QPointer<QWidget> weakTag_;
};

// A class of the frequent-word list: its colour, name and number of words.
class PracticeFrequentTile : public QWidget {
    Q_OBJECT
public:
    PracticeFrequentTile(const QString& name, QColor color, int count, std::function<void()> onTap,
                         QWidget* parent = nullptr);

    QString name() const { return name_; }
    int count() const { return count_; }
    QWidget* tapArea() const { return tapArea_; }

private:
    QString name_;
    int count_;
    QPointer<QWidget> tapArea_;
};

// A basic-training tile: icon and name, with the tag chip at the top left when tagged.
class PracticeTrainTile : public QWidget {
    Q_OBJECT
public:
    PracticeTrainTile(PracticeTrainItem item, std::function<void()> onTap,
                      QWidget* parent = nullptr);

    const PracticeTrainItem& item() const { return item_; }
    QWidget* tapArea() const { return tapArea_; }
    // Absent on an untagged tile.
    QWidget* tagChip() const { return tagChip_; }

private:
    PracticeTrainItem item_;
    QPointer<QWidget> tapArea_;
    QPointer<QWidget> tagChip_;
};
