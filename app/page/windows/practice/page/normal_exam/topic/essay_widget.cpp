/*
 * Cuts one essay's raw text into paragraph blocks and stacks them in a scrolling column. The
 * constructor asks blockTexts for the texts, puts each in a padded LongTextWithEllipsis and keeps
 * those views in blocks_ in reading order. Nothing is updated afterwards, so a changed essay needs
 * a new widget.
 */
#include "page/windows/practice/page/normal_exam/topic/essay_widget.h"

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "widget/text/long_text_with_ellipsis.h"

using SizeExtension::setWidthPx;

namespace {

// Where the essay texts mark a new paragraph; the paragraph parser splits at the same mark.
const QString kParagraphMark = QStringLiteral("#*");

}  // namespace

QStringList EssayWidget::blockTexts(const QString& rawText, const ArticleParagraphs& paragraphs) {
    const QStringList pieces = rawText.split(kParagraphMark);
    // Without a mark split() returns the text as its one piece, so the paragraph list alone
    // decides whether it is shown.
    if (pieces.size() == 1) {
        return paragraphs.empty() ? QStringList() : QStringList{rawText};
    }
    QStringList texts;
    // The shorter list ends the loop, and a blank piece still uses up an entry: "A#* #*B" gives A
    // and B for three paragraphs but only A for two.
    for (size_t i = 0; i < paragraphs.size() && i < static_cast<size_t>(pieces.size()); ++i) {
        const QString piece = pieces[static_cast<qsizetype>(i)].trimmed();
        if (!piece.isEmpty()) {
            texts.append(piece);
        }
    }
    return texts;
}

EssayWidget::EssayWidget(QString rawText, ArticleParagraphs paragraphs, FontStyleType fontStyleType,
                         QWidget* parent)
    : QWidget(parent) {
    auto* column = new QWidget();
    auto* blocks = new QVBoxLayout(column);
    blocks->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    blocks->setSpacing(0);
    LongTextWithEllipsis::Options options;
    options.maxLength = kMaxLength;
    options.fontStyleType = fontStyleType;
    for (const QString& text : blockTexts(rawText, paragraphs)) {
        auto* block = new QWidget();
        auto* padding = new QVBoxLayout(block);
        padding->setContentsMargins(setWidthPx(12), setWidthPx(20), setWidthPx(12), setWidthPx(12));
        auto* view = new LongTextWithEllipsis(text, options);
        padding->addWidget(view);
        blocks_.append(view);
        blocks->addWidget(block);
    }
    blocks->addStretch(1);
    auto* scroll = new KXScrollView(column);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}
