#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class DecoratedBox;
class ImageItem;

// The box of a course chip or a teacher card: outlined teal on a pale teal fill with the check
// icon on its bottom-right corner when selected, outlined grey on white otherwise.
class CompareCourseChoiceBox : public QWidget {
    Q_OBJECT
public:
    // Takes over `content`.
    explicit CompareCourseChoiceBox(QWidget* content, QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    ImageItem* checkIcon() const { return check_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DecoratedBox* box_;
    ImageItem* check_;
    bool selected_ = false;
};

// A course chip: the title in a choice box, a weak, enhance or good tag on its top-right corner.
class CompareCourseChip : public QWidget {
    Q_OBJECT
public:
    explicit CompareCourseChip(QString title, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    CompareCourseChoiceBox* box() const { return box_; }
    // The tag's picture; empty shows none.
    void setTag(const QString& image);
    QString tag() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString title_;
    CompareCourseChoiceBox* box_;
    QPointer<ImageItem> tag_;
};

// A teacher card: the portrait above the name in a choice box.
class CompareCourseTeacherCard : public CompareCourseChoiceBox {
    Q_OBJECT
public:
    CompareCourseTeacherCard(const QString& portrait, const QString& name,
                             QWidget* parent = nullptr);

    const QString& name() const { return name_; }

private:
    QString name_;
};
