#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class CustomText;
class ImageItem;
class QLineEdit;
class QVBoxLayout;
class SafeInputFormatter;

// The wide button of the phone login pages, 44 high and rounded by 8: `filled` in the accent
// colour with white text (at half opacity, text too, while not ready), or white with a thin
// light border and dark text. It takes taps in every look; the page decides what they do.
class LoginPanelButton : public QWidget {
    Q_OBJECT
public:
    enum class Look { filled, outlined };

    LoginPanelButton(const QString& label, Look look, std::function<void()> onTap,
                     bool boldLabel = false, QWidget* parent = nullptr);

    void setReady(bool ready);
    bool isReady() const { return ready_; }
    QString label() const;
    // What a tap runs (keyboard activation and tests).
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Look look_;
    std::function<void()> onTap_;
    CustomText* label_;
    bool ready_ = true;
};

// The password row of the two panels: the field (at most 20 characters of any kind, dots unless
// shown, letter spacing 4 while hidden), the clear button while it holds text and the eye
// button; a thin divider below. `onChanged` hears every change, the clear button's too.
class LoginPasswordRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 20;

    LoginPasswordRow(const QString& hint, std::function<void(const QString&)> onChanged,
                     QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QWidget* clearButton() const { return clearButton_; }
    QWidget* eyeButton() const { return eyeButton_; }
    bool passwordVisible() const { return passwordVisible_; }
    QString eyePicture() const;
    void clear();
    void toggleVisible();

private:
    void edited(const QString& text);
    void refresh();

    std::function<void(const QString&)> onChanged_;
    QLineEdit* field_;
    QWidget* clearButton_;
    QWidget* eyeButton_;
    ImageItem* eye_;
    bool passwordVisible_ = false;
};

namespace login_parts {

inline constexpr QRgb kInk = 0xFF203D40;

// A design length in whole logical pixels.
int px(qreal design);

// The column of a panel: no margins, no spacing.
QVBoxLayout* panelColumn(QWidget* panel);
// The 50-unit line of a field, laid out by a QHBoxLayout with `designSpacing` between its items.
QWidget* fieldLine(qreal designSpacing);
// The thin divider under the fields.
QWidget* divider();
// The application logo, 80 x 80.
QWidget* logo();
// A field without frame in the pages' look, `designSize` in `weight`, in `family` when given.
QLineEdit* field(const QString& hint, qreal designSize, int weight, const QString& family = {});
// Puts `formatter`'s result of the edited `text` into `field`, caret at its end; returns it.
QString keepFormatted(QLineEdit* field, const SafeInputFormatter& formatter, const QString& text);
// A small picture button (clear, eye) with a 34-unit tap area.
QWidget* iconButton(ImageItem* picture, std::function<void()> onTap);

}  // namespace login_parts
