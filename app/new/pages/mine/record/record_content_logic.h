#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QMap>
#include <QString>

#include "new/base/base_refresh_load_controller.h"
#include "new/model/detail_records_model.h"

// Grade name to the asset name of its badge; "不入级" has the no-grade badge.
QMap<QString, QString> recordExamLevelBadges();

class AppDatabase;
struct ShellServices;

// What the records page lists: the kind of records asked for, the supervised-study task detail
// and its sub-kind (44 is proposition speaking), all from the route.
struct RecordContentState {
    int64_t type = 0;
    int64_t taskId = 0;
    int64_t subType = 0;
    const QMap<QString, QString> examLevelBadge = recordExamLevelBadges();
};

// The attempts of one supervised-study task detail, a page at a time, each page newest last as
// the server sends it reversed; each row opens its attempt's result from the local database.
class RecordContentLogic : public BaseRefreshLoadController<DetailRecordsData, DetailRecordsModel> {
public:
    static constexpr int64_t kPropositionSubType = 44;

    RecordContentLogic(const ShellServices& services, std::shared_ptr<RecordContentState> state,
                       QVHttpManager& http = HttpManager::instance());

    RecordContentState& state() const { return *state_; }

    // The badge asset of the grade of the row's score.
    QString getImagePath(const DetailRecordsData& record) const;
    // Takes one unread comment off the row (none below zero), shows the rows again, then opens
    // the row's result.
    void toResult(std::size_t index);

protected:
    QString onApi() const override {
        return QStringLiteral("nuvoPay/zelTestDuxueTaskDetailRecords.do");
    }
    void onData(DataBuild& data) override;
    void onResult(const DetailRecordsModel& result) override;
    void onArguments(const QVariant& arguments) override;

private:
    AppDatabase& database_;
    std::shared_ptr<RecordContentState> state_;
};
