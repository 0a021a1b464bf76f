/*
 * Builds a contact card with a QR code, an optional account row and two buttons, and shows it in a
 * bottom sheet. The buttons start coroutines on the application's task set rather than the
 * widget's, so a download or a link call can outlast the sheet. For that reason the coroutines
 * work from locals and by-value arguments once they have suspended, and the click handlers reach
 * the card through a QPointer. Links pass consultLinkAllowed() before they reach the scheme
 * channel. Failed links are logged, while failed saves are logged and toasted.
 */
#include "page/exam/machine_exam/machine_result/bottom_consult_teacher_sheet.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "http/api.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "platform_channel/image_gallery_saver_platform_channel.h"
#include "platform_channel/scheme_platform_channel.h"
#include "plugins/channels/platform_channel_call.h"
#include "theme/kx_theme.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/toast_utils.h"
#include "widget/custom_button.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

// These two strings are matched against the method name in the offer's request, and
// openConsultLink() also passes that name into the missing-channel error.
const QString kConsultOpenScheme = QStringLiteral("openScheme");
const QString kConsultOpenWeChat = QStringLiteral("openWeChat");
// The messaging apps' own link schemes that a consult link may use.
const QStringList kConsultLinkSchemes = {QStringLiteral("mqqapi")};
constexpr QRgb kConsultFieldGrey = 0xFFF6F9FB;

// Layout margins and spacing take whole pixels, so the scaled size is rounded to the nearest one:
// a scaled 17.6 becomes 18. Widget sizes and radii elsewhere keep the unrounded sw() value.
int consultPx(qreal designSize) {
    return qRound(sw(designSize));
}

// The view comes back without a parent, so the caller has to put it into a layout or a wrapping
// widget that takes it over.
TextView* consultText(const QString& text, qreal size, const QColor& color,
                      int weight = font_config::kNormalWeight) {
    TextSpan span;
    span.text = text;
    span.style = CustomText::styleOf(font_config::textStyle(weight, size), color);
    return new TextView(std::move(span));
}

// A filled button is white text on the accent colour without an outline; an unfilled one swaps the
// colours and gets an accent outline of width 1. The returned widget is the one from
// onCustomClick(), so that is what belongs in the layout, not the inner button.
QWidget* consultButton(const QString& label, bool filled, std::function<void()> onTap) {
    const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
    auto* text =
        consultText(label, 15, filled ? QColor(Qt::white) : accent, font_config::kMediumWeight);
    auto* button = new CustomButton(text, sw(150), sw(44), filled ? accent : QColor(Qt::white),
                                    filled ? std::nullopt : std::optional<QPen>(QPen(accent, 1)));
    return onCustomClick(button, std::move(onTap));
}

// The host's channels; a build without them answers as a channel nobody handles.
runtime::BinaryMessenger& consultMessenger(const std::string& channel, const std::string& method) {
    runtime::BinaryMessenger* messenger = appContext().options().messenger;
    if (!messenger) {
        throw MissingPluginError("MissingPluginException(No implementation found for method " +
                                 method + " on channel " + channel + ")");
    }
    return *messenger;
}

// The request is taken by value because the coroutine runs on after toApp() has returned and its
// local is gone. Any method other than openWeChat ends in openScheme, so callers must have passed
// the request through consultLinkAllowed() first.
QCoro::Task<> openConsultLink(AdTrainAddTeacherEntity::SchemeRequest request) {
    try {
        runtime::BinaryMessenger& messenger =
            consultMessenger("com.kavro.scheme", request.method.toStdString());
        if (request.method == kConsultOpenWeChat) {
            co_await SchemePlatformChannel::openWeChat(messenger);
        } else {
            // Full encoding percent-escapes non-ASCII characters, so the channel receives plain
            // ASCII text.
            co_await SchemePlatformChannel::openScheme(messenger,
                                                       request.url.toString(QUrl::FullyEncoded));
        }
    } catch (const std::exception& error) {
        // Nobody awaits this task for a result, so the error ends here as a log line and the user
        // sees no message.
        clog(QStringLiteral("consult link not opened: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace

// The two methods have opposite rules for the address: openWeChat must carry none, while
// openScheme needs a valid one with a listed scheme and no user name or password part. An
// openScheme request for an mqqapi link passes, one for an https page is refused, and so is any
// third method name.
bool consultLinkAllowed(const AdTrainAddTeacherEntity::SchemeRequest& request) {
    if (request.method == kConsultOpenWeChat) {
        return request.url.isEmpty();
    }
    return request.method == kConsultOpenScheme && request.url.isValid() &&
           kConsultLinkSchemes.contains(request.url.scheme()) && request.url.userInfo().isEmpty();
}

// A missing key and a value of another type both count as not saved; the text "true" or the number
// 1 is not accepted in place of a bool.
bool isSaveResultSuccess(const runtime::EncodableValue& answer) {
    const runtime::EncodableValue* saved = answer.find("isSuccess");
    const bool* flag = saved ? saved->getIf<bool>() : nullptr;
    return flag && *flag;
}

// The clock is held by reference, so one passed in must outlive the card and also any save still
// running after the card has closed.
ConsultTeacherContent::ConsultTeacherContent(AdTrainAddTeacherEntity entity, const Clock* clock,
                                             QWidget* parent)
    : QWidget(parent), entity_(std::move(entity)), clock_(clock ? *clock : Clock::system()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(consultPx(16), consultPx(8), consultPx(16), consultPx(24));
    column->setSpacing(consultPx(16));
    ImageItem::Options look;
    look.width = sw(160);
    look.height = sw(160);
    look.fit = BoxFit::cover;
    qrCode_ = new ImageItem(entity_.imgUrl.value_or(QString()), look);
    qrCode_->setObjectName(QStringLiteral("consult_qr_code"));
    column->addWidget(qrCode_, 0, Qt::AlignHCenter);

    if (entity_.showsAccountLine()) {
        BoxDecoration rowLook;
        rowLook.color = QColor::fromRgba(kConsultFieldGrey);
        rowLook.borderRadius = BorderRadius::circular(sw(20));
        auto* row = new DecoratedBox(rowLook);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(consultPx(16), consultPx(10), consultPx(16), consultPx(10));
        TextSpan account;
        account.text = entity_.txt2.value_or(QString());
        account.style = CustomText::styleOf(font_config::textStyle(font_config::kNormalWeight, 14),
                                            QColor::fromRgba(KXTheme::kBaseTextColor));
        // txt1 is dereferenced without a check, so this branch relies on showsAccountLine() being
        // true only when txt1 is present. The account follows txt2 as a child span, which keeps
        // both in one line of text.
        account.children.push_back({*entity_.txt1, {}, {}, {}});
        line->addWidget(new TextView(std::move(account)), 1);
        line->addWidget(consultText(QStringLiteral("复制"), 14,
                                    QColor::fromRgba(KXTheme::kAccentColor),
                                    font_config::kMediumWeight));
        // The pointer turns null once the card is destroyed, so a click delivered late does
        // nothing instead of touching freed memory.
        QPointer<ConsultTeacherContent> self(this);
        accountRow_ = onCustomClick(row, [self] {
            if (self) {
                self->copyCode();
            }
        });
        accountRow_->setObjectName(QStringLiteral("consult_account_row"));
        column->addWidget(accountRow_);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(consultPx(12));
    QPointer<ConsultTeacherContent> self(this);
    saveButton_ = consultButton(QStringLiteral("下载二维码"), false, [self] {
        if (self) {
            // Started on the application's tasks so that closing the sheet does not end the
            // download.
            appContext().tasks().start(self->saveQrCode());
        }
    });
    appButton_ = consultButton(entity_.buttonLabel(), true, [self] {
        if (self) {
            self->toApp();
        }
    });
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(appButton_);
    buttons->addStretch();
    column->addLayout(buttons);
}

void ConsultTeacherContent::copyCode() {
    StringUtils::copyToClipboard(entity_.txt1.value_or(QString()));
}

// An offer without a request leaves the button without effect, and a refused link leaves just a
// log entry. An accepted link is started and not awaited, so returning from here does not mean
// that the app has opened.
void ConsultTeacherContent::toApp() {
    const std::optional<AdTrainAddTeacherEntity::SchemeRequest> request = entity_.schemeRequest();
    if (!request) {
        return;
    }
    if (!consultLinkAllowed(*request)) {
        clog(QStringLiteral("consult link refused: ") + request->url.toString());
        return;
    }
    appContext().tasks().start(openConsultLink(*request));
}

QCoro::Task<> ConsultTeacherContent::saveQrCode() {
    globalProvider().readNotifier(machineResultProvider).ensureAlbumPermission();
    toastUtils().show(QStringLiteral("正在保存..."));
    // The address and the clock reference are taken out of the card before the first suspension.
    // The card may be destroyed during the download, so nothing after the co_await may read a
    // member.
    const QString address = entity_.imgUrl.value_or(QString());
    const Clock& clock = clock_;
    try {
        const QUrl url(address);
        // The picture comes only from a web address and is handed on as data.
        if (url.scheme() != u"http" && url.scheme() != u"https") {
            throw std::runtime_error("the QR code has no web address");
        }
        const QByteArray bytes = co_await API::loadOnlineBytes(address);
        // Decoding serves purely as a check, for instance against an error page delivered in place
        // of the image. The album receives the downloaded bytes unchanged, not a re-encoded copy.
        if (QImage::fromData(bytes).isNull()) {
            throw std::runtime_error("the download is not a picture");
        }
        // Milliseconds since the epoch keep the names of successive saves apart, for example
        // qr_code_1700000000000.
        const qint64 now =
            std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch())
                .count();
        const QString name = QStringLiteral("qr_code_") + QString::number(now);
        runtime::BinaryMessenger& messenger =
            consultMessenger("image_gallery_saver", "saveImageToGallery");
        const runtime::EncodableValue answer =
            co_await ImageGallerySaverPlatformChannel::saveImage(messenger, bytes, 100, name);
        toastUtils().show(isSaveResultSuccess(answer) ? QStringLiteral("已保存到相册")
                                                      : QStringLiteral("保存失败，请重试"));
    } catch (const std::exception& error) {
        // The failed address check, a failed download and an undecodable image all arrive here,
        // and their text is shown to the user as it stands. An album that answers without success
        // throws nothing and gets the retry message above instead.
        const QString reason = QString::fromUtf8(error.what());
        clog(QStringLiteral("save qr code failed: ") + reason);
        toastUtils().show(QStringLiteral("保存失败: ") + reason);
    }
}

void showConsultTeacherBottomSheet(const AppNavigation& navigation, AdTrainAddTeacherEntity entity,
                                   std::function<void()> onClose) {
    BottomModalSheetOptions options;
    // The title must be read before the entity is moved into the builder below; afterwards the
    // entity would be left in a moved-from state.
    options.headTitle = entity.sheetTitle();
    options.scrollable = false;
    Navigator* root = navigation.rootNavigator();
    // Without a root navigator or a current route the sheet is opened with a null context.
    QWidget* context = root && root->currentRoute() ? root->currentRoute()->page() : nullptr;
    QFuture<void> closed = showBottomModalSheet(
        context,
        [entity = std::move(entity)](QWidget*, const SheetStateSetter&) {
            // The captured entity is const inside the builder, so each call copies it and a
            // repeated build still finds it whole.
            return new ConsultTeacherContent(entity);
        },
        std::move(options));
    // Using qApp as context runs the callback on the application's thread and ties it to no widget
    // of the sheet, which is gone or going by then. An empty onClose is allowed.
    closed.then(qApp, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });
}
