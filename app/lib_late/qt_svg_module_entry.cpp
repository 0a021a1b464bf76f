/*
 * Puts QSvgRenderer behind the SvgPicture interface, so callers can draw an SVG through virtual
 * calls alone.
 */
#include <QSvgRenderer>

#include "lib_late/svg_picture.h"

namespace {

class QtSvgPicture : public SvgPicture {
public:
    explicit QtSvgPicture(const QByteArray& data) : renderer_(data) {}

    bool isValid() const override { return renderer_.isValid(); }
    QRectF viewBox() const override { return renderer_.viewBoxF(); }
    void setAspectRatioMode(Qt::AspectRatioMode mode) override {
        renderer_.setAspectRatioMode(mode);
    }
    void render(QPainter* painter, const QRectF& bounds) override {
        renderer_.render(painter, bounds);
    }

private:
    QSvgRenderer renderer_;
};

}  // namespace

// The module's one entry, resolved through LateEntry::svgPicture.
extern "C" __attribute__((visibility("default"))) SvgPicture* load_svg_picture(
    const QByteArray& data) {
    // Bad data still gives an object, not null: callers learn of it from isValid. The new object
    // passes to the caller.
    return new QtSvgPicture(data);
}
