/*
 * Places the tag picture in a widget slightly larger than it, so that the unread dot can overhang
 * the top right corner without being cut off. Whether there is a dot is settled at construction;
 * dot_ stays null otherwise.
 */
#include "widget/record_comment_tag.h"

#include <QPainter>

#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"

namespace {

constexpr qreal kRecordTagWidth = 38;
constexpr qreal kRecordTagHeight = 18;
constexpr int kRecordDotSide = 8;
constexpr QRgb kRecordDotRed = 0xFFFF5259;

class RecordUnreadDot : public QWidget {
public:
    explicit RecordUnreadDot(QWidget* parent) : QWidget(parent) {
        setFixedSize(kRecordDotSide, kRecordDotSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor::fromRgba(kRecordDotRed));
        // The 1 px pen is centred on the outline, so half a pixel of inset keeps the white ring
        // inside the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

}  // namespace

RecordCommentTag::RecordCommentTag(bool unread, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("recordCommentTag"));
    ImageUtilOptions picture;
    picture.width = kRecordTagWidth;
    picture.height = kRecordTagHeight;
    ImageItem* image = ImageUtil::image(QStringLiteral("mine/study_tag_comment"), picture);
    image->setParent(this);
    const QSize imageSize = image->sizeHint();
    // Half a dot of room goes above and to the right. A 38 by 18 picture gives a 42 by 22 widget,
    // and the dot at x 34 has its centre at (38, 4), the picture's corner.
    const int half = kRecordDotSide / 2;
    image->setGeometry(0, half, imageSize.width(), imageSize.height());
    setFixedSize(imageSize.width() + half, imageSize.height() + half);
    if (unread) {
        dot_ = new RecordUnreadDot(this);
        dot_->setObjectName(QStringLiteral("recordUnreadDot"));
        dot_->move(width() - kRecordDotSide, 0);
    }
}
