#pragma once

#include <QString>
#include <QWidget>

class CustomText;
class ImageItem;

// The head of the home page: the title and the description on the book background, the book
// illustration at the right reaching above it. It takes no taps.
class TitleCard : public QWidget {
    Q_OBJECT
public:
    TitleCard(const QString& title, const QString& subtitle, const QString& description,
              QWidget* parent = nullptr);

    // The trimmed subtitle and description, the non-empty ones joined by a line break.
    static QString secondText(const QString& subtitle, const QString& description);

    CustomText* titleText() const { return title_; }
    // Null when the second text is empty.
    CustomText* descriptionText() const { return description_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageItem* background_;
    ImageItem* illustration_;
    CustomText* title_;
    CustomText* description_ = nullptr;
};
