/*
 * Lets tests see what a widget paints and whether its scroll bars have the program's slim look.
 * Text is captured by rendering the widget into a paint device whose engine records text items and
 * discards the rest. Scroll bars are judged by asking their own style for its geometry. A scope
 * object installs the look for the whole application and puts the earlier font and style back.
 */
#include "support/application_look_probe.h"

#include <climits>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QWidget>

#include "config/font_config.h"
#include "theme/application_look.h"
#include "theme/slim_scroll_bar_style.h"

namespace {

// Keeps the texts it is asked to paint and paints nothing.
class LookProbeTextEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating missing ones, which could turn text
    // into paths or images that never reach drawTextItem.
    LookProbeTextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        // QFontInfo gives the family actually matched, not the one requested, so a font fallback
        // shows up in the result.
        texts.push_back({item.text(), QFontInfo(item.font()).family()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
};

class LookProbeTextDevice : public QPaintDevice {
public:
    explicit LookProbeTextDevice(QSize size) : size_(size) {}
    ~LookProbeTextDevice() override = default;

    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<DrawnText> texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        constexpr int kLookProbeDpi = 96;
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt divides this value by the same scale to get the fractional ratio, so the bare
                // scale means 1.0, in line with the case above.
                return int(devicePixelRatioFScale());
            default:
                return kLookProbeDpi;
        }
    }

private:
    QSize size_;
    // Mutable because paintEngine() is const yet must hand out an engine that painting modifies.
    mutable LookProbeTextEngine engine_;
};

}  // namespace

// The old font and style are read in the initializers, before the body replaces them. The style is
// kept by name because setStyle deletes the previous style object, so a pointer would dangle.
ApplicationLookScope::ApplicationLookScope()
    : font_(QApplication::font()), styleName_(QApplication::style()->name()) {
    installApplicationLook();
}

ApplicationLookScope::~ApplicationLookScope() {
    QApplication::setStyle(QStyleFactory::create(styleName_));
    QApplication::setFont(font_);
}

std::vector<DrawnText> drawnTexts(QWidget& widget) {
    LookProbeTextDevice device(widget.size());
    widget.render(&device);
    return device.texts();
}

QString programFamily() {
    return QFontInfo(font_config::font({}, 14, font_config::kNormalWeight)).family();
}

namespace {

// A step button counts as present when the style gives it a non-empty rectangle. The option is
// filled by hand because the scroll bar's own initStyleOption is protected.
bool lookProbeHasSteps(const QScrollBar& bar) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    const QStyle* style = bar.style();
    for (const QStyle::SubControl step :
         {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine}) {
        if (!style->subControlRect(QStyle::CC_ScrollBar, &option, step, &bar).isEmpty()) {
            return true;
        }
    }
    return false;
}

QString lookProbeAreaName(const QScrollBar& bar) {
    // The direct parent may be a plain container inside the scroll area, so the climb goes on to
    // the nearest area. A bar outside any area is reported by its own class.
    for (QWidget* up = bar.parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
            return QString::fromLatin1(area->metaObject()->className());
        }
    }
    return QString::fromLatin1(bar.metaObject()->className());
}

}  // namespace

QStringList notSlimScrollBars(QWidget& widget) {
    QStringList found;
    for (QScrollBar* bar : widget.findChildren<QScrollBar*>()) {
        // Visibility is taken relative to the widget, so bars are still checked when the widget
        // itself was never shown.
        if (!bar->isVisibleTo(&widget)) {
            continue;
        }
        const int thickness =
            bar->orientation() == Qt::Vertical ? bar->sizeHint().width() : bar->sizeHint().height();
        if (lookProbeHasSteps(*bar) || thickness != SlimScrollBarStyle::extent()) {
            // Added once per bar, so an area with two unfit bars is listed twice.
            found << lookProbeAreaName(*bar);
        }
    }
    return found;
}
