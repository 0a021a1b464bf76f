#pragma once

#include <QCoroTask>
#include <QString>

#include "http/http_manager.h"
#include "lib_base/base/base_getx_controller.h"

// The controller of a stored result's page: takes the result's identifier, which must be a text,
// from the route and asks the server for the result once the page is ready. The reply is not
// shown; the HTTP manager's toast reports a failure.
class RecordResultRequest : public BaseGetXController {
    Q_OBJECT
public:
    // Whether the route gave an identifier (a text).
    bool accepted() const { return accepted_; }

protected:
    // GET `path` with the identifier under `idKey`.
    RecordResultRequest(QString path, QString idKey, QVHttpManager& http);

    // Where the identifier is kept.
    virtual QString& storedId() = 0;

    void onArguments(const QVariant& arguments) override;
    void onInit() override;
    void onReady() override;

private:
    QCoro::Task<void> request();

    QString path_;
    QString idKey_;
    QVHttpManager& http_;
    bool accepted_ = false;
    QString refusedType_ = QStringLiteral("nothing");
};
