// Every shape the co_await temporaries check knows. Lines marked "flagged" must be reported,
// every other co_await must not.
#include <QCoro/QCoroTask>

#include <QString>
#include <functional>
#include <string>
#include <utility>

struct Request {
    QString path;
    int retries = 0;
};

struct Counts {
    int sent = 0;
    int failed = 0;
};

template <typename T>
struct Callbacks {
    std::function<void(const T&)> onSuccess{};
};

class Named {
public:
    explicit Named(QString text) : text_(std::move(text)) {}

private:
    QString text_;
};

QCoro::Task<int> send(Request request);
QCoro::Task<int> sendCounts(Counts counts);
QCoro::Task<int> sendNamed(Named named);
QCoro::Task<int> sendWithDefault(QString path, Request request = {});
template <typename T>
QCoro::Task<int> fetch(QString path, Callbacks<T> callbacks = {});
QCoro::Task<int> run(std::function<int()> job);
Request makeRequest();

QCoro::Task<int> badShapes(QString path, std::string text) {
    int total = co_await send({.path = path});  // flagged
    total += co_await send(Request{path, 1});  // flagged
    total += co_await send(Request(path, 1));  // flagged
    total += co_await sendWithDefault(path);  // flagged
    total += co_await fetch<int>(path);  // flagged
    total += co_await run([text]() { return int(text.size()); });  // flagged
    if (co_await send({path}) > 0) {  // flagged
        ++total;
    }
    co_return total + co_await sendWithDefault(  // flagged
                          path);
}

QCoro::Task<int> goodShapes(QString path, std::string text) {
    Request request{.path = path};
    int total = co_await send(std::move(request));
    total += co_await send(request);
    total += co_await send(Request());
    total += co_await send(makeRequest());
    total += co_await sendCounts({1, 2});
    total += co_await sendNamed(Named{path});
    total += co_await sendWithDefault(path, std::move(request));
    auto pending = fetch<int>(path);
    total += co_await std::move(pending);
    total += co_await run([&text]() { return int(text.size()); });
    std::function<int()> job = [text]() { return int(text.size()); };
    total += co_await run(std::move(job));
    co_return total;
}
