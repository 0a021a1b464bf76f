/*
 * Builds the content of a sheet that explains the marks used in the reading texts. A constant
 * table holds an icon, a title and a text for each mark; one helper turns an entry into a row, and
 * the rows are stacked in table order above a button that dismisses the sheet. The result has no
 * parent, so the caller has to take ownership.
 */
#include "page/exam/normal_exam/mark_legend_content.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/image_item.h"

namespace {

// Plain pointers to string literals, which keeps the table constexpr. `icon` is a bare file name,
// while the two texts are read as UTF-8.
struct MarkLegendEntry {
    const char* icon;
    const char* title;
    const char* text;
};

// The order here is the order on screen, and a new entry gets its row without further changes.
constexpr MarkLegendEntry kMarkLegend[] = {
    {"hearset_ic_duanju.png", "断句",
     "在播读中，为了表达语句意思，人为的在词语后进行一定程度的停顿。断句如果处理不当，会导致句子的"
     "意思支离破碎，错误的停连甚至会产生歧义。"},
    {"hearset_ic_zhongyin.png", "重音",
     "在播读中为了表达语句意思，揭示语句本质，传达语句目的的需要而加以突出、强调语句中的重点词语称"
     "为"
     "语句的重音，并非“重音既是重读”，重音是需要强调的词语。"},
    {"hearset_ic_biandiao.png", "变调",
     "变调，指汉语的音节在连续发出时，其中有一些音节的调值会受到后面的音调声调的影响，从而发生改变"
     "的"
     "现象。常见变调有“一”“不”“啊”。"},
    {"hearset_ic_typo.png", "易错字", "易错，指你在该文章测试中容易犯错的字词。"},
    {"hearset_ic_400word.png", "400字",
     "在测试中，朗读短文评分范围为选读材料的前400字，超出部分不评分。"},
};

// Builds one row: the icon at the top left, the title over the text on its right. The folder is
// put before the file name, so "hearset_ic_typo.png" is read from
// "assets/image/normal_exam/setting/hearset_ic_typo.png".
QWidget* markLegendRow(const MarkLegendEntry& entry) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(10);
    layout->addWidget(
        new ImageItem(QStringLiteral("assets/image/normal_exam/setting/") + entry.icon, 24, 24), 0,
        Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(QString::fromUtf8(entry.title));
    title->setStyleSheet(QStringLiteral("color: #203D40; font-weight: bold; font-size: 15px;"));
    auto* text = new QLabel(QString::fromUtf8(entry.text));
    // Without wrapping, a long explanation would stay on one line and force the sheet wide.
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #7A8C8E; font-size: 13px;"));
    texts->addWidget(title);
    texts->addWidget(text);
    // The stretch gives the texts all the width the icon leaves.
    layout->addLayout(texts, 1);
    return row;
}

}  // namespace

QWidget* specificationSheetContent() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 10, 20, 0);
    for (const MarkLegendEntry& entry : kMarkLegend) {
        layout->addWidget(markLegendRow(entry));
    }
    auto* button = new QLabel(QStringLiteral("知道了"));
    button->setAlignment(Qt::AlignCenter);
    // The height of 40 is twice the 20px border radius below, which gives the button fully round
    // ends; change the two together.
    button->setFixedHeight(40);
    button->setStyleSheet(
        QStringLiteral("background: #2BC5D6; color: white; border-radius: 20px; font-size: 15px;"));
    layout->addSpacing(10);
    // The dialog is dismissed by name, so the sheet holding this content has to be shown under
    // "mark_explain" as well.
    layout->addWidget(onCustomClick(button, [] { dismissDialog(QStringLiteral("mark_explain")); }));
    return content;
}
