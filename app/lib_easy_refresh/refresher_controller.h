#pragma once

#include <QObject>

// Drives the header and footer of a pull-to-refresh list. A refresh is begun and finished by
// the list itself; a load is begun by the list and finished by whoever fetched the page.
class RefresherController : public QObject {
    Q_OBJECT
public:
    enum class Phase { idle, processing, done, failed };

    explicit RefresherController(QObject* parent = nullptr) : QObject(parent) {}

    Phase header() const { return header_; }
    Phase footer() const { return footer_; }
    bool isRefreshing() const { return header_ == Phase::processing; }
    bool isLoading() const { return footer_ == Phase::processing; }

    void beginRefresh() { setPhases(Phase::processing, Phase::idle); }
    // A refresh resets the footer.
    void finishRefresh(bool succeeded = true) {
        setPhases(succeeded ? Phase::done : Phase::failed, Phase::idle);
    }
    void beginLoad() { setPhases(header_, Phase::processing); }
    // `result`: done or failed.
    void finishLoad(Phase result = Phase::done) { setPhases(header_, result); }

signals:
    void changed();

private:
    void setPhases(Phase header, Phase footer) {
        if (header == header_ && footer == footer_) {
            return;
        }
        header_ = header;
        footer_ = footer;
        emit changed();
    }

    Phase header_ = Phase::idle;
    Phase footer_ = Phase::idle;
};
