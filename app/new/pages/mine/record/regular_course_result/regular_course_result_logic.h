#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QColor>
#include <QCoroTask>
#include <QString>

#include "entity/online_parameters_model.h"
#include "lib_base/base/base_getx_controller.h"
#include "new/pages/mine/record/regular_course_result/regular_course_result_state.h"
#include "page/windows/shell_services.h"
#include "utils/random_source.h"

class QWidget;

// The controller of the regular-course result page: fetches the stored result named by the
// route, its per-character result file, and runs the review.
class RegularCourseResultLogic : public BaseGetXController {
    Q_OBJECT
public:
    // `params` are the remote switches of the page; `chance` draws the pill's percentage.
    RegularCourseResultLogic(const ShellServices& services,
                             std::shared_ptr<RegularCourseResultState> state,
                             OnlineParametersPropositionSpeakingResultModel params,
                             const RandomSource& chance = RandomSource::system());

    // Owns the loads the page starts without waiting for them.
    TaskSet& tasks() const { return services_.tasks; }

    RegularCourseResultState& state() const { return *state_; }
    const OnlineParametersPropositionSpeakingResultModel& params() const { return params_; }

    // Asks for the stored result again; a failure shows the error view.
    QCoro::Task<void> loadResult();
    QCoro::Task<void> initData(std::optional<TestResultData> data);
    // Refills the part scores from the word result.
    void getMotherOfPhonology();
    bool isShowScore() const;
    QColor getColor(double score) const;
    // The review sheet for the result's content; a submitted review counts.
    QCoro::Task<void> feedback(QWidget* context);

signals:
    // The page rebuilds: everything for an empty id, else the section of that id ("word",
    // "scoreWidgets").
    void updated(const QString& id);

protected:
    // A map with the text "id" (and the boolean "isTask", unused).
    void onArguments(const QVariant& arguments) override;
    void onReady() override;

private:
    QCoro::Task<void> loadWordResult(QString address);

    const ShellServices& services_;
    std::shared_ptr<RegularCourseResultState> state_;
    OnlineParametersPropositionSpeakingResultModel params_;
    const RandomSource& chance_;
};
