/*
 * Parses marked-up text once into pieces, then builds a span with a tap handler for each. Colour
 * and underline come from the opening marker, while the tap action comes from the closing one. A
 * tap carries its own piece back to the handler, which opens the matching dialog or only logs.
 */
#include "widget/text/custom_colored_text.h"

#include "config/font_config.h"
#include "utils/clog.h"
#include "widget/dialog/phoneme_tips_dialog.h"
#include "widget/text/pronounce_video_dialog.h"

namespace {

CustomColoredText::ClickType closingClickType(QChar marker) {
    if (marker == u'>') {
        return CustomColoredText::ClickType::showPhonemeTips;
    }
    if (marker == u')') {
        return CustomColoredText::ClickType::showPronounceVideo;
    }
    return CustomColoredText::ClickType::none;
}

}  // namespace

// The base starts with an empty span because pieces_ does not exist until the base is built; the
// real span is set in the body.
CustomColoredText::CustomColoredText(const QString& text, SpUtil& preferences, Options options,
                                     QWidget* parent)
    : TextView(TextSpan(), {}, parent),
      preferences_(preferences),
      options_(std::move(options)),
      pieces_(buildTextSpans(text)) {
    setSpan(spanOfPieces());
}

// "a<b>c" gives a plain "a", a highlighted and underlined "b" that opens the phoneme tips, and a
// plain "c". Mixed markers follow the same split: "[a)" is coloured without an underline, yet
// opens the videos.
std::vector<CustomColoredText::Piece> CustomColoredText::buildTextSpans(const QString& text) {
    std::vector<Piece> pieces;
    QString pending;
    bool highlighted = false;
    bool underlined = false;
    bool open = false;
    // Closes the current run with the flags as they stand, so it must be called before a marker
    // changes them. An empty run, as in "<>", adds nothing.
    const auto addSpan = [&](ClickType type) {
        if (!pending.isEmpty()) {
            pieces.push_back({pending, type, highlighted, underlined});
        }
        pending.clear();
    };
    for (const QChar c : text) {
        if (c == u'<' || c == u'[' || c == u'(') {
            addSpan(ClickType::none);
            highlighted = true;
            if (c != u'[') {
                underlined = true;
            }
            open = true;
        } else if (c == u'>' || c == u']' || c == u')') {
            // A closing marker with no open one is dropped without splitting the run: "a)b"
            // becomes the single piece "ab".
            if (open) {
                addSpan(closingClickType(c));
                highlighted = false;
                underlined = false;
            }
            open = false;
        } else {
            pending.append(c);
        }
    }
    // Flushes the tail. An unclosed "<ab" keeps its colour and underline but has no tap action,
    // since no closing marker chose one.
    addSpan(ClickType::none);
    return pieces;
}

QString CustomColoredText::clickTypeName(ClickType type) {
    switch (type) {
        case ClickType::showPhonemeTips:
            return QStringLiteral("showPhonemeTips");
        case ClickType::showPronounceVideo:
            return QStringLiteral("showPronounceVideo");
        case ClickType::none:
            break;
    }
    return QStringLiteral("none");
}

TextSpan CustomColoredText::spanOfPieces() {
    TextSpan root;
    for (const Piece& piece : pieces_) {
        TextSpan span;
        span.text = piece.text;
        span.style.color = QColor::fromRgba(piece.highlighted ? kHighlightColor : kNormalColor);
        span.style.decoration = piece.underlined ? TextDecoration::underline : TextDecoration::none;
        span.style.fontSize = options_.fontSize;
        span.style.fontWeight = font_config::kNormalWeight;
        span.style.height = 1.5;
        if (!options_.fontFamily.isEmpty()) {
            span.style.fontFamily = options_.fontFamily;
        }
        // The piece is captured by value, so the handler does not depend on the loop's reference.
        // Plain pieces get a handler too, which only logs.
        span.onTap = [this, piece] { onPieceTap(piece); };
        root.children.push_back(std::move(span));
    }
    return root;
}

void CustomColoredText::onPieceTap(const Piece& piece) {
    const QString name = clickTypeName(piece.clickType);
    clog(QStringLiteral("clickType: ClickType.") + name + QStringLiteral(" text: ") + piece.text);
    if (piece.clickType == ClickType::showPhonemeTips) {
        showPhonemeTipsDialog(piece.text);
    } else if (piece.clickType == ClickType::showPronounceVideo) {
        if (options_.onVideoTap) {
            options_.onVideoTap(piece.text);
        }
        showPronounceVideoDialog(preferences_, piece.text, options_.videoEnvironment);
    }
    clog(QStringLiteral("Clicked: ") + name + QStringLiteral(" ") + piece.text);
}
