#include "new/pages/q_r_code/q_r_code_page.h"

#include "framework/controller_registry.h"
#include "lib_base/extension/int_extension.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "new/pages/q_r_code/q_r_code_logic.h"
#include "new/route/root_navigation.h"
#include "new/route/route_names.h"

namespace {

constexpr int kQrBackArrowWidth = 50;
constexpr int kQrBackArrowTop = 40;
constexpr int kQrTitleTop = 90;
constexpr qreal kQrTitleSize = 17;

// The arrow at the top left and the title centred below it, kept in place on resize.
class QrCodeStackView : public QWidget {
public:
    QrCodeStackView(QWidget* arrow, QWidget* title) : arrow_(arrow), title_(title) {
        arrow_->setParent(this);
        title_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrow_->adjustSize();
        arrow_->move(0, kQrBackArrowTop);
        title_->adjustSize();
        title_->move((width() - title_->width()) / 2, kQrTitleTop);
    }

private:
    QWidget* arrow_;
    QWidget* title_;
};

}  // namespace

QRCodePage::QRCodePage(QWidget* parent) : BasePage(parent) {
    auto& registry = ControllerRegistry::instance();
    registry.putForRoute(std::make_shared<QRCodeLogic>(std::make_shared<QRCodeState>()),
                         RouteNames::kQrCode);
    logic_ = registry.find<QRCodeLogic>();
}

QRCodePage::~QRCodePage() {
    logic_.reset();
    ControllerRegistry::instance().routeRemoved(RouteNames::kQrCode);
}

QWidget* QRCodePage::onBuild() {
    const qreal arrowSide = IntExtension::w(kQrBackArrowWidth);
    ImageItem::Options arrow;
    arrow.width = arrowSide;
    arrow.height = arrowSide;
    arrow.color = Qt::white;
    backArrow_ = new TapTarget(
        new ImageItem(QStringLiteral("assets/image/normal_exam/actionbar_ic_back_black.png"),
                      arrow),
        [this] {
            if (const AppNavigation* navigation = AppNavigation::of(this)) {
                RootNavigation::back(*navigation);
            }
        });

    StringExtension::TextOptions titleText;
    titleText.bold = true;
    titleText.color = Qt::white;
    title_ = StringExtension::toText(QStringLiteral("扫描二维码"), kQrTitleSize, titleText);
    return new QrCodeStackView(backArrow_, title_);
}
