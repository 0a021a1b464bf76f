#pragma once

#include <functional>

#include <QCoroTask>
#include <QWidget>

#include "codec/encodable_value.h"
#include "entity/ad_train_add_teacher_entity.h"

class AppNavigation;
class Clock;
class ImageItem;

// The schemes a messaging link may open.
bool consultLinkAllowed(const AdTrainAddTeacherEntity::SchemeRequest& request);
// Whether the album's answer reports a saved picture: a map whose "isSuccess" is true.
bool isSaveResultSuccess(const runtime::EncodableValue& answer);

// The contact card of the remote offer: the QR code, the account with its copy action, saving
// the code to the picture album and the jump to the messaging app.
class ConsultTeacherContent : public QWidget {
    Q_OBJECT
public:
    // `clock` names the saved picture.
    explicit ConsultTeacherContent(AdTrainAddTeacherEntity entity, const Clock* clock = nullptr,
                                   QWidget* parent = nullptr);

    ImageItem* qrCode() const { return qrCode_; }
    // None when the offer shows no account.
    QWidget* accountRow() const { return accountRow_; }
    QWidget* saveButton() const { return saveButton_; }
    QWidget* appButton() const { return appButton_; }

    // Puts the account on the clipboard.
    void copyCode();
    // Downloads the QR code and hands the picture to the album; every outcome is toasted.
    QCoro::Task<> saveQrCode();
    // Asks the scheme channel to open the messaging app, without waiting for it.
    void toApp();

private:
    AdTrainAddTeacherEntity entity_;
    const Clock& clock_;
    ImageItem* qrCode_ = nullptr;
    QWidget* accountRow_ = nullptr;
    QWidget* saveButton_ = nullptr;
    QWidget* appButton_ = nullptr;
};

// The consult-teacher card of the remote parameter "ad_train_add_teacher" in a bottom sheet on
// the root navigator of `navigation`; `onClose` runs however the sheet closes.
void showConsultTeacherBottomSheet(const AppNavigation& navigation, AdTrainAddTeacherEntity entity,
                                   std::function<void()> onClose);
