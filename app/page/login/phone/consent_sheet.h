#pragma once

#include <functional>

#include <QWidget>

#include "lib_base/sheet/sheet_frame.h"
#include "lib_base/widgets/text_span.h"

// The consent sheet of the phone form: the agreement and the privacy policy to read, "同意并登录"
// and "不同意". White, top corners rounded by 12, 440 units high on a pad and 460 otherwise.
class ConsentSheet : public SheetFrame {
    Q_OBJECT
public:
    // `onAgree` runs before the sheet closes.
    explicit ConsentSheet(std::function<void()> onAgree, QWidget* parent = nullptr);

    // Opens it on the navigator that holds `context`; false when none does.
    static bool show(QWidget* context, std::function<void()> onAgree);
    // The height of the sheet for the window the size configuration sees, in design units.
    static qreal designHeight();

    QWidget* closeButton() const { return closeButton_; }
    QWidget* agreeButton() const { return agreeButton_; }
    QWidget* disagreeButton() const { return disagreeButton_; }

    QSize sizeHint() const override;
    // Its fixed height, whatever the width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void close();

    QWidget* closeButton_;
    QWidget* agreeButton_;
    QWidget* disagreeButton_;
};

// "「用户注册协议」" and "「隐私政策」" between `lead`, "和" and `tail`, as tappable links.
TextSpan consentSpan(const QString& lead, const QString& tail, qreal designSize);
