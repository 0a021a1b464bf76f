/*
 * Builds a grid of numbered step pictures with captions and puts it in a dialog. show() calls
 * content(), which works out one cell width from the dialog's width and then calls previewStep()
 * once per entry of captions(). A caption's place in that list decides its cell in the grid and
 * the number in its two image paths, so the list order is what ties a text to its picture.
 */
#include "page/windows/exam/widget/paper_view_test_preview.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr int kPreviewColumns = 4;
constexpr qreal kPreviewGap = 10;
// Width divided by height of a whole cell, caption included: a cell 176.5 wide gets qRound(139.29)
// = 139 as its height.
constexpr qreal kPreviewCellRatio = 1.2671;
constexpr qreal kPreviewDialogWidth = 816;
constexpr qreal kPreviewDialogHeight = 550;
constexpr qreal kPreviewPanelPadding = 16;
constexpr qreal kPreviewBadge = 22;
constexpr QRgb kPreviewGround = 0xFFF6F9FB;

// One step: its picture with the number badge at its top left and the caption below.
QWidget* previewStep(int step, const QString& caption, qreal cellWidth) {
    auto* cell = new QWidget();
    cell->setObjectName(QStringLiteral("previewStep%1").arg(step));
    const int height = qRound(cellWidth / kPreviewCellRatio);
    cell->setFixedSize(qRound(cellWidth), height);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(4));
    // The caption's room is taken off the picture and not added to the cell, so the cell keeps its
    // ratio: a height of 139 at scale 1 leaves 115 for the picture.
    const qreal captionRoom = setWidth(24);
    auto* picture =
        new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_img%1@2x.png").arg(step),
                      cellWidth, height - captionRoom);
    column->addWidget(picture);
    column->addWidget(
        new CustomText(caption, font_config::textStyle(font_config::kNormalWeight, 12),
                       QColor::fromRgba(0xFF203D40)),
        0, Qt::AlignHCenter);
    // The badge is a child of the cell but stays out of its layout, because the column would place
    // it below the caption instead of over the picture.
    auto* badge =
        new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_no%1@2x.png").arg(step),
                      setWidth(kPreviewBadge), setWidth(kPreviewBadge), cell);
    badge->move(setWidthPx(4), setWidthPx(4));
    badge->raise();
    return cell;
}

}  // namespace

namespace PaperViewTestPreview {

const QStringList& captions() {
    // Entry i is shown with the images numbered i + 1, so adding or moving an entry needs matching
    // image files. The list is built on the first call and lives until exit, which keeps the
    // returned reference valid.
    static const QStringList steps = {
        QStringLiteral("进入测试-考生登录"),
        QStringLiteral("考试身份验证"),
        QStringLiteral("确认个人信息"),
        QStringLiteral("准备环节，等待试音"),
        QStringLiteral("开始试音，朗读文字后提交"),
        QStringLiteral("试音结束，等待考试"),
        QStringLiteral("第一题：读单音节字词"),
        QStringLiteral("第二题：读多音节字词"),
        QStringLiteral("第三题：朗读短文"),
        QStringLiteral("第四题：命题说话-选择题目"),
        QStringLiteral("命题说话-准备中"),
        QStringLiteral("命题说话-说满自动提交"),
    };
    return steps;
}

QWidget* content() {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(8));
    auto* panel = new DecoratedBox(white);
    panel->setObjectName(QStringLiteral("testPreviewPanel"));
    auto* grid = new QGridLayout(panel);
    const int padding = setWidthPx(kPreviewPanelPadding);
    grid->setContentsMargins(padding, padding, padding, padding);
    grid->setHorizontalSpacing(setWidthPx(kPreviewGap));
    grid->setVerticalSpacing(setWidthPx(kPreviewGap));
    // The panel fills the dialog's content width: the dialog less its side paddings.
    const qreal inner = setWidth(kPreviewDialogWidth) - 2 * setWidth(24) - 2 * padding;
    // At scale 1 inner is 816 - 48 - 32 = 736; three gaps of 10 leave 706, so a cell is 176.5
    // wide. The 24 used for inner must stay equal to horPadding in show().
    const qreal cellWidth =
        (inner - (kPreviewColumns - 1) * setWidth(kPreviewGap)) / kPreviewColumns;
    const QStringList& steps = captions();
    for (int i = 0; i < steps.size(); ++i) {
        // Fills the grid row by row: i = 5 puts step 6 in row 1, column 1.
        grid->addWidget(previewStep(i + 1, steps.at(i), cellWidth), i / kPreviewColumns,
                        i % kPreviewColumns);
    }
    return panel;
}

void show() {
    BaseDialogDesktopOptions options;
    options.title = kTitle;
    options.width = setWidth(kPreviewDialogWidth);
    options.height = setWidth(kPreviewDialogHeight);
    options.horPadding = setWidth(24);
    options.titleTopPadding = 24;
    options.backgroundColor = QColor::fromRgba(kPreviewGround);
    DialogOptions dialog;
    dialog.clickMaskDismiss = true;
    dialog.tag = QStringLiteral("machine_exam_test_preview");
    showDialogKX(new BaseDialogDesktopBuilder(content(), std::move(options)), std::move(dialog));
}

}  // namespace PaperViewTestPreview
