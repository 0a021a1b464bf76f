#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QString>

#include "config/size_extension.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/widgets/text_view.h"

class SpUtil;

struct CustomColoredTextOptions {
    qreal fontSize = SizeExtension::sw(14);
    QString fontFamily;
    // Runs with the tapped text before the video dialog opens.
    std::function<void(const QString& text)> onVideoTap;
    // Where the video dialog's player takes its engine and time from.
    MediaEnvironment videoEnvironment = MediaEnvironment::system();
};

// A problem summary with a small markup: "<term>" is an underlined link to the term's
// pronunciation tip, "(a、b)" an underlined link to the pronunciation videos of a and b, "[term]"
// only coloured. The markers are not drawn; the closing marker decides what a tap does.
class CustomColoredText : public TextView {
    Q_OBJECT
public:
    enum class ClickType { none, showPhonemeTips, showPronounceVideo };

    // One run of the text between markers.
    struct Piece {
        QString text;
        ClickType clickType = ClickType::none;
        bool highlighted = false;
        bool underlined = false;

        bool operator==(const Piece&) const = default;
    };

    using Options = CustomColoredTextOptions;

    static constexpr QRgb kHighlightColor = 0xFFFF6652;
    static constexpr QRgb kNormalColor = 0xFF203D40;

    // The video dialog's player stores a chosen speed in `preferences`.
    CustomColoredText(const QString& text, SpUtil& preferences, Options options = {},
                      QWidget* parent = nullptr);

    // The pieces of a marked-up text, in order; empty pieces are left out.
    static std::vector<Piece> buildTextSpans(const QString& text);
    static QString clickTypeName(ClickType type);

    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    TextSpan spanOfPieces();
    void onPieceTap(const Piece& piece);

    SpUtil& preferences_;
    Options options_;
    std::vector<Piece> pieces_;
};
