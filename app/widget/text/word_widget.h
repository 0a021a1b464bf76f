#pragma once

#include <memory>

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "entity/dye_word_pin.h"

struct TermServices;

namespace text_widget {

// One cell of the result word grid: the pin's pinyin over its boxed characters, coloured by
// its marks (a missing digit counts as wrong). A tap opens the desktop word dialog on it.
class WordWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString auFormat = QStringLiteral("mp3");
        std::shared_ptr<const DyeWordPinList> dyeWordPins;
        int index = 0;
        bool isShowDye = true;
        bool isShowWordDialog = true;
        // The word dialog a tap opens; none opens nothing.
        const TermServices* terms = nullptr;
        QString myAudioUrl;
        bool showMastered = false;
        bool showMyAudio = false;
        QString type;
        QString urlPath;
    };

    explicit WordWidget(Options options, QWidget* parent = nullptr);

    // Empty for a cell without a usable pin.
    const QStringList& syllables() const { return syllables_; }
    const QList<QColor>& syllableColors() const { return syllableColors_; }
    const QString& characters() const { return characters_; }
    const QList<QColor>& characterColors() const { return characterColors_; }

    // Where each syllable's text is drawn, in the cell's coordinates.
    QList<QRectF> syllableRects() const;
    // Where the framed box of the characters is drawn; the syllables stand within its width.
    QRectF boxRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct BoxPlace {
        qreal left = 0;
        qreal scale = 1;
    };
    BoxPlace boxPlace(qreal boxWidth) const;

    Options options_;
    QStringList syllables_;
    QList<QColor> syllableColors_;
    QString characters_;
    QList<QColor> characterColors_;
};

}  // namespace text_widget
