#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

// The header row of a card or section: an accent bar 3 by 13, the title (13, w600), the
// subtitle when not empty (11, w400, half-opaque text colour), then `targetWidget`. The row adds
// no flexible space: a view that is to sit at the far right takes the remaining width itself.
QWidget* desktopCardTitle(const QString& title, const QString& subtitle = {},
                          QWidget* targetWidget = nullptr);

// The white card of the desktop screens: corner radius 9, an optional 0.5 border of 0xFFE1E4E6,
// the header row in a strip 51 high indented 14, then the body, with a gap of 17 under it unless
// the card has a fixed height.
class DesktopCard : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title{};
        QString subtitle{};
        QWidget* targetWidget = nullptr;  // taken over
        std::optional<qreal> width{};
        std::optional<qreal> height{};
        bool showBorder = false;
    };

    // Takes over `child`.
    DesktopCard(Options options, QWidget* child, QWidget* parent = nullptr);

    bool hasBottomGap() const { return !fixedHeight_; }
    // Replaces the header's subtitle; a card made without one keeps showing none.
    void setSubtitle(const QString& subtitle);
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showBorder_;
    bool fixedHeight_;
    QPointer<QWidget> subtitle_;
};
