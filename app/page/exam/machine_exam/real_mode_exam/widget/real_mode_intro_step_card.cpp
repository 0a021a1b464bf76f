/*
 * Builds the cards of the exam introduction as plain widget trees. Both public builders take an
 * empty card and its column from introStepColumn, fill it from top to bottom and add the same
 * button row, whose callbacks are moved through to the two buttons. Nothing here keeps state or
 * follows later changes: a card shows the values it was built with. The cards are returned without
 * a parent, so the caller has to place them in a layout or own them.
 */
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_intro_step_card.h"

#include <utility>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextOption>
#include <QVBoxLayout>
#include <QWidget>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

const QString kIntroPhoto = QStringLiteral("assets/image/simulate/realtest_img_photo.png");
constexpr qreal kIntroButtonWidth = 100;
constexpr qreal kIntroButtonGap = 16;
constexpr QRgb kIntroHintGrey = 0xFF8A9A9C;
constexpr QRgb kIntroCardBorder = 0xFFDCE5E7;
constexpr qreal kIntroTicketTextSize = 15;

// A line of the ticket, drawn with tab stops so that the seven tabs of the name line span the
// two characters "准考证号" is longer than "姓名" and both colons line up. Its text is its
// accessible name.
class RealModeIntroTicketLine : public QWidget {
public:
    // The text is kept only as the accessible name, which paintEvent reads back, so changing that
    // name also changes what the next repaint draws. Height and minimum width are measured here
    // once, from the same font that paints.
    explicit RealModeIntroTicketLine(const QString& text)
        : font_(font_config::font(QString(), introTicketFontSize(), font_config::kNormalWeight)) {
        setAccessibleName(text);
        setFixedHeight(QFontMetrics(font_).height());
        setMinimumWidth(QFontMetrics(font_).horizontalAdvance(text));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font_);
        painter.setPen(QColor::fromRgba(KXTheme::kBaseTextColor));
        QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        // The widget is exactly one line high, so a long name that wrapped would lose its second
        // line.
        option.setWrapMode(QTextOption::NoWrap);
        // The stops scale with the font: a size of 15 puts them 30 / 7, about 4.3, apart.
        option.setTabStopDistance(introTicketFontSize() * 2 / 7);
        painter.drawText(QRectF(rect()), accessibleName(), option);
    }

private:
    // Static because the constructor calls it while font_ is still being initialised. The size is
    // read back from the text style, so the painted line and its tab stops share whatever size
    // font_config settles on.
    static qreal introTicketFontSize() {
        return font_config::textStyle(font_config::kNormalWeight, kIntroTicketTextSize)
            .value(font_config::kFontSizeKey)
            .toReal();
    }

    QFont font_;
};

// "退出考试" and the step's own button, 100 wide and 16 apart.
QWidget* introStepButtons(const QString& nextLabel, std::function<void()> onQuit,
                          std::function<void()> onNext) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(setWidth(kIntroButtonGap)));
    QWidget* quit = desktopDialogCancelButton(QStringLiteral("退出考试"), std::move(onQuit));
    QWidget* next = desktopDialogConfirmButton(nextLabel, std::move(onNext));
    // The list order is the order on screen: quitting on the left, the step's own button on the
    // right. Both get the same fixed width, so labels of different length don't make them uneven.
    for (QWidget* button : {quit, next}) {
        button->setFixedWidth(qRound(setWidth(kIntroButtonWidth)));
        layout->addWidget(button);
    }
    return row;
}

// Returns the card and hands its layout back through `column`, whose earlier value is overwritten.
// The layout belongs to the card, so the caller must not delete it.
QWidget* introStepColumn(QVBoxLayout*& column) {
    auto* card = new QWidget;
    column = new QVBoxLayout(card);
    column->setContentsMargins(qRound(setWidth(40)), qRound(setWidth(36)), qRound(setWidth(40)),
                               qRound(setWidth(36)));
    column->setSpacing(qRound(setWidth(14)));
    return card;
}

// The ticket: the photo beside "准考证", a rule and the two lines.
QWidget* introTicket(const QString& userName, const QString& examNumber) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kIntroCardBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(6));
    auto* ticket = new DecoratedBox(look);
    auto* row = new QHBoxLayout(ticket);
    row->setContentsMargins(qRound(setWidth(20)), qRound(setWidth(16)), qRound(setWidth(20)),
                            qRound(setWidth(16)));
    row->setSpacing(qRound(setWidth(20)));
    row->addWidget(new ImageItem(kIntroPhoto, setWidth(75), setWidth(100)), 0, Qt::AlignTop);

    auto* details = new QVBoxLayout;
    details->setSpacing(qRound(setWidth(10)));
    details->addWidget(realModeIntroText(QStringLiteral("准考证"), font_config::kMediumWeight, 18,
                                         KXTheme::kBaseTextColor, Qt::AlignLeft));
    BoxDecoration ruleLook;
    ruleLook.color = QColor::fromRgba(kIntroCardBorder);
    auto* rule = new DecoratedBox(ruleLook);
    // One real pixel, not scaled with setWidth like the sizes around it, so the rule stays a
    // hairline at any scale.
    rule->setFixedHeight(1);
    details->addWidget(rule);
    details->addWidget(
        new RealModeIntroTicketLine(QStringLiteral("姓\t\t\t\t\t\t\t名：") + userName));
    details->addWidget(new RealModeIntroTicketLine(QStringLiteral("准考证号：") + examNumber));
    details->addStretch();
    // The stretch factor gives the details all the width the photo leaves, which is the room a
    // long name has.
    row->addLayout(details, 1);
    return ticket;
}

}  // namespace

// Sits outside the anonymous namespace because the header offers it to other code too; introTicket
// above can call it through that declaration.
CustomText* realModeIntroText(const QString& text, int weight, qreal size, QRgb color,
                              Qt::Alignment alignment) {
    CustomText::Options options;
    options.color = QColor::fromRgba(color);
    options.alignment = alignment;
    options.softWrap = true;
    return new CustomText(text, font_config::textStyle(weight, size), options);
}

QWidget* buildRealModeIntroStep(const RealModeIntroStep& step, std::function<void()> onQuit,
                                std::function<void()> onNext) {
    QVBoxLayout* column = nullptr;
    QWidget* card = introStepColumn(column);
    // The picture is centred by the layout. The texts below are added without an alignment, so
    // they fill the column's width, wrap there and centre their own lines.
    column->addWidget(new ImageItem(step.picture, setWidth(96), setWidth(96)), 0, Qt::AlignHCenter);
    column->addWidget(realModeIntroText(step.title, font_config::kMediumWeight, step.titleSize,
                                        KXTheme::kBaseTextColor));
    column->addWidget(realModeIntroText(step.line, font_config::kNormalWeight, step.lineSize,
                                        KXTheme::kBaseTextColor));
    // Adds to the column's own spacing: the buttons sit 14 + 10 = 24 units below the line, before
    // scaling.
    column->addSpacing(qRound(setWidth(10)));
    column->addWidget(introStepButtons(step.nextLabel, std::move(onQuit), std::move(onNext)), 0,
                      Qt::AlignHCenter);
    return card;
}

QWidget* buildRealModeIntroPersonalInfo(const QString& userName, const QString& examNumber,
                                        std::function<void()> onQuit,
                                        std::function<void()> onConfirm) {
    QVBoxLayout* column = nullptr;
    QWidget* card = introStepColumn(column);
    column->addWidget(realModeIntroText(QStringLiteral("请仔细核对你的个人信息"),
                                        font_config::kMediumWeight, 20, KXTheme::kBaseTextColor));
    column->addWidget(introTicket(userName, examNumber));
    // Here the gap above the buttons is 14 + 6 = 20 units before scaling.
    column->addSpacing(qRound(setWidth(6)));
    column->addWidget(
        introStepButtons(QStringLiteral("确定"), std::move(onQuit), std::move(onConfirm)), 0,
        Qt::AlignHCenter);
    column->addWidget(realModeIntroText(QStringLiteral("如信息无误，点击“确定”按钮继续"),
                                        font_config::kNormalWeight, 13, kIntroHintGrey));
    return card;
}
