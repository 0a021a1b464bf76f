/*
 * Takes a text identifier from the route and sends it in one GET request. onArguments has to run
 * first: it sets the flag by which onInit logs a refusal and onReady starts the request. The
 * subclass decides where the identifier is stored.
 */
#include "new/pages/mine/record/record_result_request.h"

#include <QMetaType>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "utils/clog.h"

RecordResultRequest::RecordResultRequest(QString path, QString idKey, QVHttpManager& http)
    : path_(std::move(path)), idKey_(std::move(idKey)), http_(http) {}

void RecordResultRequest::onArguments(const QVariant& arguments) {
    // The type must be text exactly; a number is refused although it could be converted.
    if (arguments.typeId() != QMetaType::QString) {
        refusedType_ = QString::fromLatin1(arguments.typeName());
        return;
    }
    storedId() = arguments.toString();
    accepted_ = true;
}

void RecordResultRequest::onInit() {
    if (!accepted_) {
        clog(QString::fromLatin1(metaObject()->className()) +
             QStringLiteral(": the route argument is not a text but ") + refusedType_ +
             QStringLiteral("; no result is asked for"));
    }
}

void RecordResultRequest::onReady() {
    if (accepted_) {
        appContext().tasks().start(request());
    }
}

QCoro::Task<void> RecordResultRequest::request() {
    QVRequestOptions options;
    // The task runs in the application's set and not the page's, so the callback carries copies
    // and does not reach into this controller.
    const QString key = idKey_;
    const QString id = storedId();
    options.data = [key, id](DataBuild& data) { data.put(key, id.toStdString()); };
    auto pending = http_.getRequest<JsonValue>(path_, std::move(options));
    co_await std::move(pending);
}
