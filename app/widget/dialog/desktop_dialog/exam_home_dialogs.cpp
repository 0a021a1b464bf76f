/*
 * Builds the desktop dialogs around exam and training records: the delete prompt, the notice that
 * details are gone, the phoneme tips and the two explanations of record figures. Each function
 * assembles a content widget, wraps it in a dialog builder and hands that to showDialogKX. The two
 * record explanations share one path: buildRecordNoticeItem makes the titled blocks, and
 * showRecordNoticeDialog adds the closing button and shows the result under its tag. Except for
 * the phoneme tips, the dialogs carry a tag. The phoneme tips are also the only coroutine, as
 * their texts are read from an XML asset first.
 */
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/text/exam_home_look.h"

#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QPalette>
#include <QStringList>

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"
#include "utils/xml_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace exam_home_dialogs_detail {

// A plain QWidget paints no background of its own, so the line gets its colour from the palette's
// Window role together with autoFillBackground; without that flag it would stay invisible.
QWidget* examHomeDivider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFFE1E4E6));
    line->setPalette(palette);
    return line;
}

// Equal stretches on both sides keep the button at its own width in the middle, where the column
// alone would give it the full width.
QWidget* examHomeCentredButton(const QString& label, std::function<void()> onTap) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(desktopDialogConfirmButton(label, std::move(onTap)));
    row->addStretch(1);
    return box;
}

// Ends the explanation in `column` with "我知道了" and shows it titled under `tag`.
void showRecordNoticeDialog(QWidget* content, QVBoxLayout* column, const QString& title,
                            const QString& tag) {
    // The column must be the layout installed on the content widget, already filled with the
    // explanation, because the gap and button are appended at its end.
    column->addSpacing(qRound(setWidth(16)));
    // The tag is captured by value, since the tap comes long after this function's reference
    // parameters are gone.
    column->addWidget(
        examHomeCentredButton(QStringLiteral("我知道了"), [tag] { dismissDialog(tag); }));
    BaseDialogDesktopOptions options;
    options.title = title;
    options.backgroundColor = Qt::white;
    options.width = setWidth(420);
    options.titleTopPadding = 20;
    DialogOptions dialog;
    dialog.tag = tag;
    showDialogKX(new BaseDialogDesktopBuilder(content, std::move(options)), std::move(dialog));
}

// The title is shown as it stands and the name is the key of the text in the strings asset. The
// array's order is the order of the sections in the dialog.
struct PhonemeExplainSection {
    const char16_t* title;
    const char* name;
};

// "j/q/x" here, where the category panel writes "jqx".
constexpr PhonemeExplainSection kPhonemeExplainSections[] = {
    {u"平翘舌", "phoneme_explain_zcs"}, {u"前后鼻音", "phoneme_explain_nasal"},
    {u"nl/hf", "phoneme_explain_nlhf"}, {u"j/q/x", "phoneme_explain_jqx"},
    {u"其他", "phoneme_explain_other"},
};

}  // namespace exam_home_dialogs_detail
using namespace exam_home_dialogs_detail;

// The short form fixes the text and tag for test records and leaves the rest to the overload
// below.
void showDeleteRecordDialog(std::function<void()> onConfirm) {
    showDeleteRecordDialog(QStringLiteral("测试记录删除后将无法找回，请谨慎操作"),
                           kDeleteRecordDialogTag, std::move(onConfirm));
}

// A caller with another kind of record passes its own text and tag; the tag identifies the prompt
// when its confirm button closes it.
void showDeleteRecordDialog(const QString& text, const QString& tag,
                            std::function<void()> onConfirm) {
    CustomText* content = examHomeWrappedText(text, font_config::kNormalWeight, 14, examHomeInk());
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("提示");
    options.centerTitle = false;
    options.width = setWidth(350);
    options.positiveLabel = QStringLiteral("删除");
    options.negativeLabel = QStringLiteral("取消");
    options.showBottomAction = true;
    options.backgroundColor = Qt::white;
    options.destructive = true;
    // Both captures are owned by the closure, as it runs after this function has returned. The
    // prompt is dismissed before the caller's action starts, and an empty callback leaves just the
    // dismissal.
    options.onConfirm = [tag, onConfirm = std::move(onConfirm)] {
        dismissDialog(tag);
        if (onConfirm) {
            onConfirm();
        }
    };
    DialogOptions dialog;
    dialog.tag = tag;
    showDialogKX(new BaseDialogDesktopBuilder(content, std::move(options)), std::move(dialog));
}

void showNoDetailsDialog(TestResultType type) {
    // The machine type gets the wording for tests; every other value gets the wording for
    // training.
    const bool machine = type == TestResultType::machine;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(setWidth(12)), 0, 0);
    column->setSpacing(0);
    column->addWidget(new ImageItem(QStringLiteral("assets/image/mine/popup_img_nosound.png"),
                                    setWidth(106), setWidth(80)),
                      0, Qt::AlignHCenter);
    column->addWidget(examHomeWrappedText(
        machine ? QStringLiteral("无法查看测试详情") : QStringLiteral("无法查看训练详情"),
        font_config::kBoldWeight, 16, examHomeInk(), Qt::AlignHCenter));
    column->addSpacing(qRound(setWidth(4)));
    column->addWidget(examHomeWrappedText(
        machine ? QStringLiteral("本条测试记录已超过60天，仅保留分数等级，无法查看测试详情")
                : QStringLiteral("本条训练记录已超过60天，仅保留分数等级，无法查看训练详情"),
        font_config::kNormalWeight, 14, examHomeInk(0.5), Qt::AlignHCenter));
    // Spare height of the fixed-height card collects below the texts, so picture, title and
    // explanation stay together at the top.
    column->addStretch(1);
    BaseDialogOptions options;
    options.showGradientColor = false;
    options.topHeight = 0;
    options.width = setWidth(260);
    options.positiveLabel = QStringLiteral("好的");
    DialogOptions dialog;
    dialog.tag = kNoDetailsDialogTag;
    // The card is 254 high; the frame's room above the card, for a picture over it, comes on top.
    showDialogKX(
        new BaseDialogBuilder(content, DialogActionType::bottomSingleAction,
                              setWidth(254) + CardDialogMetrics::kCardTop, std::move(options)),
        std::move(dialog));
}

// The asset writes line breaks as the two characters backslash and n, which become one real
// newline here: "a\nb" typed that way turns into two lines. Trimming comes first, so a break
// written at either end of the text survives as an empty line.
QString phonemeExplainText(const QString& raw) {
    QString text = raw.trimmed();
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return text;
}

// The returned task finishes once the dialog has been handed over for showing; it does not wait
// for the user to close it.
QCoro::Task<void> showFrequentTipDialog() {
    // A QCoro task begins running when it is created, so all the reads are started before the
    // first one is awaited.
    std::vector<QCoro::Task<QString>> reads;
    for (const PhonemeExplainSection& section : kPhonemeExplainSections) {
        reads.push_back(
            XmlUtils::getXmlString(QString::fromLatin1(section.name), XmlUtils::stringsAsset));
    }
    QStringList texts;
    // Awaiting in creation order keeps texts parallel to the section table, whichever read
    // finishes first; the loop below relies on that when it uses one index for both.
    for (QCoro::Task<QString>& read : reads) {
        const QString raw = co_await std::move(read);
        texts.append(phonemeExplainText(raw));
    }
    // The widgets are created after the last co_await, so no parentless content is left hanging
    // while the coroutine is suspended.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(setWidth(14)), 0, 0);
    column->setSpacing(0);
    const int count = static_cast<int>(std::size(kPhonemeExplainSections));
    for (int i = 0; i < count; ++i) {
        column->addWidget(examHomeWrappedText(QString::fromUtf16(kPhonemeExplainSections[i].title),
                                              font_config::kBoldWeight, 14, examHomeInk()));
        column->addSpacing(qRound(setWidth(4)));
        column->addWidget(
            examHomeWrappedText(texts.at(i), font_config::kNormalWeight, 13, examHomeInk(0.8)));
        // The gap goes between sections only: five sections give four gaps, and the last is
        // followed by the larger space above the button.
        if (i < count - 1) {
            column->addSpacing(qRound(setWidth(10)));
        }
    }
    column->addSpacing(qRound(setWidth(16)));
    // This dialog is shown without DialogOptions and so without a tag of its own, which is why the
    // button calls dismissDialog with no argument.
    column->addWidget(examHomeCentredButton(QStringLiteral("我知道了"), [] { dismissDialog(); }));
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("温馨提示");
    options.backgroundColor = Qt::white;
    options.width = setWidth(480);
    options.titleTopPadding = 20;
    showDialogKX(new BaseDialogDesktopBuilder(content, std::move(options)));
}

// The body comes first and the title second, although the title is drawn on top. The body may be
// any widget, such as wrapped text or a TextView with mixed colours; the item's layout takes it as
// a child.
QWidget* buildRecordNoticeItem(QWidget* text, const QString& title) {
    auto* item = new QWidget;
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, qRound(setWidth(10)), 0, qRound(setWidth(10)));
    column->setSpacing(qRound(setWidth(6)));
    column->addWidget(examHomeWrappedText(title, font_config::kBoldWeight, 14, examHomeInk()));
    column->addWidget(text);
    return item;
}

void showRecordTipsDialog() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(setWidth(8)), 0, 0);
    column->setSpacing(0);
    // One colour serves all three bodies, including the base style of the two-coloured paragraph
    // below.
    const QColor body = examHomeInk(0.7);
    column->addWidget(buildRecordNoticeItem(
        examHomeWrappedText(QStringLiteral("指您在软件内测试或训练的次数总和。删除或过期测试记录，"
                                           "不会改变累计次数。"),
                            font_config::kNormalWeight, 13, body),
        QStringLiteral("累计次数")));
    column->addWidget(examHomeDivider());
    column->addWidget(buildRecordNoticeItem(
        examHomeWrappedText(
            QStringLiteral(
                "取您本端近 10 次机考 / 训练成绩参与计算（包含已删除、已过期的测试记录），"
                "过滤异常波动成绩后得出平均分。"),
            font_config::kNormalWeight, 13, body),
        QStringLiteral("平均分")));
    column->addWidget(examHomeDivider());
    TextSpan paragraph;
    paragraph.style =
        CustomText::styleOf(font_config::textStyle(font_config::kNormalWeight, 13), body);
    // The accent starts as a copy of the paragraph's style, so the two sentences differ in colour
    // but share font and size.
    TextStyle accent = paragraph.style;
    accent.color = QColor::fromRgba(KXTheme::kAccentColor);
    // The first child stands out in the accent colour and the second returns to the body style;
    // both belong to one span, so they flow as a single paragraph.
    paragraph.children = {
        {QStringLiteral("手机 App 端与电脑端数据相互独立、不互通。"), accent, {}, {}},
        {QStringLiteral("电脑端仅保存电脑端的测试数据；手机端仅保存手机端的测试数据。"),
         paragraph.style,
         {},
         {}}};
    column->addWidget(
        buildRecordNoticeItem(new TextView(std::move(paragraph)), QStringLiteral("特别说明")));
    // The button is added inside this call, so every item has to be in the column before it.
    showRecordNoticeDialog(content, column, QStringLiteral("测试记录说明"), kRecordTipsDialogTag);
}

void showTrainRecordTipsDialog() {
    // Each pair is a title and its explanation, in display order. A new pair needs no other
    // change, since the loop takes its length from the array.
    static const std::pair<const char16_t*, const char16_t*> kParagraphs[] = {
        {u"累计次数", u"指您在软件内训练的次数综合，训练记录删除或者过期，不影响您的累计次数。"},
        {u"平均分",
         u"根据您在软件内近10次训练的成绩(包含已删除或者过期的训练成绩)，"
         u"剔除掉不稳定发挥的成绩后，所计算的平均分。"},
        {u"常错字词", u"指当前您的常错字词集中，错误的字词数量。"},
        {u"总练习字数", u"指您在常规训练或者强化训练中，练习的字词数量。"},
    };
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, qRound(setWidth(8)), 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < std::size(kParagraphs); ++i) {
        // The divider is placed before each item but the first, so four paragraphs get three lines
        // and none at the top or bottom.
        if (i > 0) {
            column->addWidget(examHomeDivider());
        }
        column->addWidget(buildRecordNoticeItem(
            examHomeWrappedText(QString::fromUtf16(kParagraphs[i].second),
                                font_config::kNormalWeight, 13, examHomeInk(0.7)),
            QString::fromUtf16(kParagraphs[i].first)));
    }
    showRecordNoticeDialog(content, column, QStringLiteral("训练记录说明"),
                           kTrainRecordTipsDialogTag);
}
