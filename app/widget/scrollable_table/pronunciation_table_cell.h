#pragma once

#include <functional>

#include <QString>
#include <QWidget>

// One cell of the pronunciation table: a heading (an initial or a final) or a syllable.
class PronunciationTableCell : public QWidget {
    Q_OBJECT
public:
    enum class Kind { heading, syllable };

    PronunciationTableCell(Kind kind, QString text, std::function<void()> onTap,
                           QWidget* parent = nullptr);

    // The size of every cell: the table's column width and row height.
    static int cellWidth();
    static int cellHeight();
    // The top left corner of the table: an inactive heading with the picture that names the
    // rows and the columns.
    static QWidget* corner();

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
