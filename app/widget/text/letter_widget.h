#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QVariantMap>
#include <QWidget>

#include "entity/dye_word_pin.h"
#include "new/enums/change_text_size.h"
#include "widget/text/font_style.h"

class ArticleReadingStore;
struct TermServices;

// One term of a text: its pinyin syllables over its characters, each syllable centred over the
// character it spells (see pinyin_columns), each coloured from its mark digit and the display
// switches, with the reading marks the reader switched on. A tap opens a word card or the
// word dialog, or moves the reading position to the term.
class LetterWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> bottomSheetTitle;
        bool enableClickShowWordSheet = false;
        bool enableDyePin = false;
        bool enabledHeavyLight = false;
        std::optional<FontStyleType> fontStyleType;
        bool isInVideo = false;
        std::optional<QString> myAudioUrl;
        std::function<void()> onShowWordSheet;
        std::function<void()> onDismissWordSheet;
        // The word cards a tap opens; none opens nothing.
        const TermServices* terms = nullptr;
        std::optional<qreal> wordHeightPadding;
        // Text styles that replace those of the size settings.
        std::optional<QVariantMap> characterStyle;
        std::optional<QVariantMap> pinyinStyle;
        // Colours that replace those of the marks and the selection.
        std::optional<QColor> characterColor;
        std::optional<QColor> pinyinColor;

        // The term drawn; the cell may clear the marks of a punctuation term in it.
        std::shared_ptr<DyeWordPin> dyeWordPin;
        // The list the word dialog pages through.
        std::shared_ptr<const DyeWordPinList> dyeWordPins;
        int index = 0;
        // Where the term stands in `dyeWordPins` when that differs from `index`.
        std::optional<int> dialogIndex;
        bool isIndent = false;
        bool isPlaceHolder = false;
        bool isSelected = false;
        bool follow = true;
        bool isShowPy = true;
        bool isShowMark = true;
        bool isWordWord = false;
        bool isDense = true;
        bool isShowNewPinyin = false;
        bool isShowMultiPyFlag = false;
        std::optional<qreal> runSpacing;
        std::optional<ChangeTextSize> selectedTextSize;
        std::optional<QColor> evenRowBackgroundColor;
        std::optional<QColor> evenRowTextColor;
        bool showUserWrong = false;
        bool showMineWrong = false;
    };

    // What one item of the cell shows, as drawn.
    struct DrawnItem {
        QString pinyin;
        QString characters;
        QList<QColor> syllableColors;
        QList<QColor> characterColors;
        bool sandhiBox = false;
        bool stress = false;
        // Left and right, in the cell as painted, of each syllable's letters, of each
        // character and of each column of syllables over characters.
        QList<QPair<qreal, qreal>> syllableSpans;
        QList<QPair<qreal, qreal>> characterSpans;
        QList<QPair<qreal, qreal>> columns;
        QStringList syllables;
    };

    explicit LetterWidget(Options options, QWidget* parent = nullptr);
    ~LetterWidget() override;

    const Options& options() const { return options_; }
    // The term item and, with the pause mark, the pause item.
    QList<DrawnItem> drawnItems() const;
    bool isPlaceholderCell() const { return placeholder_; }
    // The other readings of a tagged polyphone.
    const QStringList& otherPinyins() const { return otherPinyins_; }
    // The fonts the glyphs of the character row are drawn in.
    QStringList characterGlyphFamilies() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Item;
    struct RowPlace {
        qreal left = 0;
        qreal scale = 1;
    };

    void prepare();
    std::unique_ptr<Item> makeItem(const std::shared_ptr<DyeWordPin>& pin, const QString& pinyin,
                                   const QString& digits, bool pauseItem, bool mineColours);
    void layOut();
    QRectF paintArea(const Item& item) const;
    RowPlace rowPlace(const Item& item, const QRectF& area) const;
    void paintItem(QPainter& painter, const Item& item, const QRectF& area) const;
    void tap(const Item& item);
    QString dialogTitle() const;
    qreal verticalInset() const;
    qreal horizontalInset() const;

    Options options_;
    ArticleReadingStore& reading_;
    int64_t readingListener_ = 0;
    int64_t wordsListener_ = 0;
    bool placeholder_ = false;
    QStringList otherPinyins_;
    std::vector<std::unique_ptr<Item>> items_;
    QSizeF contentSize_;
    bool pressed_ = false;
};
