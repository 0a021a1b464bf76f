/*
 * Fills a region picker from two requests and saves the confirmed choice. The first showEvent()
 * reads the stored name and starts the loads, which may finish in either order: propose() handles
 * a suggestion before or after the picker exists, and offer() creates the picker once the list is
 * settled. The name in selectedName_ leads, and confirm() derives the code from it by its index in
 * choices_. saveSelection() then writes to the service, switches the region locally and closes.
 * The coroutines test a guarded pointer after waiting, and finished_ keeps late answers from
 * changing a closed dialog.
 */
#include "new/dialog/dialog_region_select.h"

#include <exception>
#include <optional>

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/json_text_form.h"
#include "framework/task_set.h"
#include "http/qv_http_manager.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "new/dialog/dialog_card_look.h"
#include "new/model/region_test_machine_model.h"
#include "new/utils/provinces.h"
#include "new/utils/region_switch_manager.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/lock_service.h"
#include "utils/toast_utils.h"
#include "widget/picker/rebound_picker.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kRegionDialogWidth = 300;
const QString kRegionSaveFailed = QStringLiteral("地区保存失败，请重试");

QString regionFailLine(const char* prefix, int code, const QString& message) {
    return QString::fromLatin1(prefix) + QString::number(code) + u' ' + message;
}

QString regionReplyText(const JsonValue& reply) {
    return QString::fromStdString(reply.json().dump());
}

// Shared by both loads. failPrefix is kept as a bare pointer and read when a request fails, so it
// must be a string literal or live as long as one. The user's id is read now, not when the
// parameters are built.
QVRequestOptions regionRequestOptions(const char* failPrefix, bool withUser) {
    QVRequestOptions options;
    const QString userId = UserUtil::user().userId;
    options.data = [withUser, userId](DataBuild& data) {
        data.put(QStringLiteral("appType"), "zelTest");
        if (withUser) {
            data.put(QStringLiteral("userId"), userId.toStdString());
        }
    };
    options.onFail = [failPrefix](int code, const QString& message) {
        clog(regionFailLine(failPrefix, code, message));
    };
    return options;
}

}  // namespace

// The list is built on the first call and kept for the life of the program. Name and code are
// appended together, so the same index fits both lists.
const RegionChoices& builtInRegions() {
    static const RegionChoices regions = [] {
        RegionChoices choices;
        for (const ProvinceEntry& entry : kProvinces) {
            choices.names.append(QString::fromUtf16(entry.name));
            choices.codes.append(QString::fromLatin1(entry.pinyin));
        }
        return choices;
    }();
    return regions;
}

DialogRegionSelect::DialogRegionSelect(TaskSet& tasks, Close close, QWidget* parent)
    : DecoratedBox(dialogCardLook(), parent), tasks_(tasks), close_(std::move(close)) {
    using SizeExtension::sw;
    setFixedWidth(static_cast<int>(sw(kRegionDialogWidth)));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(sw(16), sw(12), sw(16), sw(16));
    column_->setSpacing(sw(8));

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    auto* closeIcon = new ImageItem(
        QStringLiteral("assets/image/normal_exam/test/common_ic_toptipclose.png"), sw(24), sw(24));
    closeRow->addWidget(onCustomClick(closeIcon, [this] { dismiss(); }));
    column_->addLayout(closeRow);
    column_->addWidget(
        new ImageItem(QStringLiteral("assets/image/dialog/popup_ic_region.png"), sw(48), sw(48)), 0,
        Qt::AlignHCenter);
    CustomText::Options titleLook;
    titleLook.alignment = Qt::AlignHCenter;
    column_->addWidget(new CustomText(QStringLiteral("选择所在地区"),
                                      font_config::textStyle(font_config::kMediumWeight, 17),
                                      titleLook));
    CustomText::Options lineLook = titleLook;
    lineLook.color = KXTheme::ff203d40With50();
    column_->addWidget(new CustomText(QStringLiteral("为你匹配更标准、更严谨学习资料"),
                                      font_config::textStyle(font_config::kNormalWeight, 13),
                                      lineLook));
    // Stands in for the picker at the picker's full height, so the dialog keeps its size when the
    // list arrives.
    pickerSlot_ = new QWidget;
    pickerSlot_->setFixedHeight(static_cast<int>(ReboundPicker::kHeight));
    column_->addWidget(pickerSlot_);

    column_->addWidget(
        dialogWideButton(QStringLiteral("确定"), kRegionDialogWidth - 32, [this] { confirm(); }));
}

void DialogRegionSelect::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (opened_) {
        return;
    }
    opened_ = true;
    // Only the name is stored, so selectedCode_ stays unset until a selection or confirm() looks
    // it up. A stored name also makes the request for a suggestion needless.
    selectedName_ = sessionStore().getString(PreferenceKeys::region);
    if (selectedName_.isEmpty()) {
        tasks_.start(loadProposedRegion());
    }
    tasks_.start(loadRegionList());
}

QCoro::Task<void> DialogRegionSelect::loadProposedRegion() {
    QPointer<DialogRegionSelect> self(this);
    QVRequestOptions options = regionRequestOptions("initState defaultRegion fail ", true);
    std::optional<QString> proposed;
    QVSuccess<JsonValue> success;
    success.onSuccess = [&proposed](const JsonValue& reply) {
        clog(QStringLiteral("initState defaultRegion success ") + regionReplyText(reply));
        // The reply's own code decides whether it counts; without "200" the suggestion stays unset
        // and is ignored below.
        if (textFormOf(reply.json(), "code") == u"200") {
            proposed = textFormOf(reply.json(), "data");
        }
    };
    auto pending = sessionHttp().getRequest<JsonValue>(
        QStringLiteral("nuvoPay/regionTestMachine/defaultRegion.do"), std::move(options),
        std::move(success));
    co_await std::move(pending);
    if (self && !finished_ && proposed && !proposed->isEmpty()) {
        propose(*proposed);
    }
}

QCoro::Task<void> DialogRegionSelect::loadRegionList() {
    QPointer<DialogRegionSelect> self(this);
    QVRequestOptions options = regionRequestOptions("initState regionTestMachine fail ", false);
    std::optional<RegionChoices> listed;
    QVSuccess<RegionTestMachineModel> success;
    success.onSuccess = [&listed](const RegionTestMachineModel& model) {
        clog(QStringLiteral("initState regionTestMachine onsuccess ") +
             QString::fromStdString(model.toJson().dump()));
        RegionChoices choices;
        for (const RegionTestMachineData& item : model.data) {
            choices.names.append(item.province);
            choices.codes.append(item.region);
        }
        listed = std::move(choices);
    };
    auto pending = sessionHttp().getRequest<RegionTestMachineModel>(
        QStringLiteral("nuvoPay/regionTestMachine/v2/query.do"), std::move(options),
        std::move(success));
    co_await std::move(pending);
    // A closed dialog may still exist for a while, so finished_ is tested as well as the pointer.
    if (!self || finished_) {
        co_return;
    }
    // A failed request leaves listed unset; an answer with no entries is treated the same way, so
    // the learner is not given an empty picker.
    offer(listed && !listed->names.isEmpty() ? std::move(*listed) : builtInRegions());
}

// Must run once only: it consumes pickerSlot_ and leaves it null. The opened_ flag ensures this,
// as it lets the list be loaded a single time.
void DialogRegionSelect::offer(RegionChoices choices) {
    choices_ = std::move(choices);
    // With nothing stored or suggested so far, the first region becomes the selection, so
    // confirming without touching the picker saves the first entry.
    if (selectedName_.isEmpty() && !choices_.names.isEmpty()) {
        selectedName_ = choices_.names.first();
        selectedCode_ = choices_.codes.value(0);
    }
    ReboundPicker::Options options;
    options.items = choices_.names;
    options.initialValue = selectedName_;
    options.onChanged = [this](int index, const QString&) { select(index); };
    options.selectedColor = QColor::fromRgba(KXTheme::kBaseTextColor);
    options.unselectedColor = KXTheme::ff203d40With50();
    options.dividerColor = QColor::fromRgba(0xFFE1E4E6);
    picker_ = new ReboundPicker(std::move(options));
    // replaceWidget() hands the old layout item to the caller, hence the delete. It does not
    // delete the placeholder widget itself, which is released separately.
    delete column_->replaceWidget(pickerSlot_, picker_);
    pickerSlot_->deleteLater();
    pickerSlot_ = nullptr;
}

// value() yields an empty string for an index out of range, where at() would assert.
void DialogRegionSelect::select(int index) {
    selectedName_ = choices_.names.value(index);
    selectedCode_ = choices_.codes.value(index);
}

// Before the picker exists only the name is kept, and offer() passes it on as the initial value.
// Afterwards the name is searched in the list: found at index 3, it moves the picker to 3 and
// selects entry 3; not found, it changes nothing.
void DialogRegionSelect::propose(const QString& name) {
    if (!picker_) {
        selectedName_ = name;
        return;
    }
    const int index = static_cast<int>(choices_.names.indexOf(name));
    if (index < 0) {
        return;
    }
    picker_->jumpTo(index);
    select(index);
}

// A second tap during a save is ignored. The name is looked up afresh because a stored or
// suggested name comes without a code. If it is not among the offered names, or the list is not
// there yet, indexOf() gives -1 and nothing is saved.
void DialogRegionSelect::confirm() {
    if (saving_) {
        return;
    }
    const qsizetype index = choices_.names.indexOf(selectedName_);
    if (index < 0 || index >= choices_.codes.size()) {
        return;
    }
    selectedCode_ = choices_.codes.at(index);
    saving_ = true;
    clog(QStringLiteral("saveRegion onPress"));
    tasks_.start(saveSelection());
}

// The service is asked first, and a refusal ends the save before switchRegion(), so the local
// region is not switched to one the service rejected. With no user id the service step is skipped
// and only the local switch is made. saving_ is cleared on failure so that the learner can try
// again.
QCoro::Task<void> DialogRegionSelect::saveSelection() {
    QPointer<DialogRegionSelect> self(this);
    // Copies, because the picker can still change the selection while the save is waiting.
    const QString name = selectedName_;
    const QString code = selectedCode_;
    try {
        LockService locks(sessionStore());
        if (locks.load().isRegionLocked()) {
            locks.unlock();
        }
        if (!UserUtil::user().userId.isEmpty()) {
            QVRequestOptions options;
            // The request's own error toast is turned off since a failure is reported below;
            // otherwise two messages could appear.
            options.showToastOnError = false;
            options.data = [code](DataBuild& data) {
                data.put(QStringLiteral("region"), code.toStdString());
            };
            options.onFail = [](int failCode, const QString& message) {
                clog(regionFailLine("saveRegion fail ", failCode, message));
            };
            QVSuccess<JsonValue> success;
            success.onSuccess = [](const JsonValue& reply) {
                clog(QStringLiteral("saveRegion success ") + regionReplyText(reply));
            };
            auto pending = sessionHttp().getRequest<JsonValue>(
                QStringLiteral("nuvoPay/Login/zelTest/v3/saveRegion.do"), std::move(options),
                std::move(success));
            const std::optional<JsonValue> reply = co_await std::move(pending);
            // No reply, a reply that is not an object, and a code other than "200" all count as
            // failure.
            if (!reply || !reply->json().is_object() ||
                textFormOf(reply->json(), "code") != u"200") {
                toastUtils().show(kRegionSaveFailed);
                if (self) {
                    saving_ = false;
                }
                co_return;
            }
        }
        co_await RegionSwitchManager::instance().switchRegion(name, code);
        if (self) {
            finish(QVariant(name));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("saveRegion error ") + QString::fromUtf8(error.what()));
        toastUtils().show(kRegionSaveFailed);
    }
    // finish() may have led to the dialog's deletion, so the pointer is tested again before the
    // member is written.
    if (self) {
        saving_ = false;
    }
}

// Closes with an invalid QVariant, which tells the receiver that no region was chosen. A save
// already running is not cancelled here; its later finish() has no effect.
void DialogRegionSelect::dismiss() {
    finish(QVariant());
}

// The first result wins. The flag is set before closing, so a call that comes back in through
// close_ does not close a second time.
void DialogRegionSelect::finish(const QVariant& result) {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (close_) {
        close_(result);
    } else if (Navigator* root = AppNavigation::rootNavigatorOf(this)) {
        root->pop(result);
    }
}
