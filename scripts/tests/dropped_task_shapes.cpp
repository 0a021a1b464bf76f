// Shapes for check_dropped_tasks.py: every line ending in "flagged" must be reported, no other.
#include <functional>

#include <QCoroTask>

class Player {
public:
    QCoro::Task<> play();
    QCoro::Task<bool> load(QString url);
    void show();
    std::function<QCoro::Task<void>()> refresh;
    std::function<void()> onTap;
};

// Declared elsewhere as returning nothing: the check cannot tell them apart and leaves it.
QCoro::Task<> pause();
void pause(int times);

QCoro::Task<void> startUp();

QCoro::Task<void> badShapes(Player& player, Player* pointer) {
    player.play();  // flagged
    pointer->load(QStringLiteral("a"));  // flagged
    startUp();  // flagged
    if (true) startUp();  // flagged
    player.refresh();  // flagged
    [](int times) -> QCoro::Task<void> { co_return; }(1);  // flagged
    co_return;
}

QCoro::Task<void> goodShapes(Player& player, TaskSet& tasks) {
    co_await player.play();
    tasks.start(player.play());
    const bool loaded = co_await player.load(QStringLiteral("a"));
    auto pending = startUp();
    co_await std::move(pending);
    player.show();
    player.onTap();
    pause();
    auto lambda = [](int times) -> QCoro::Task<void> { co_return; };
    co_return;
}
