#pragma once

#include <memory>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "framework/rx.h"

class GlobalAudioDesktopManager;
class MediaScheduler;
class QVBoxLayout;
class TabController;
class TaskSet;
class UnifiedAudioDesktopPlayer;

// What plays the standard readings of the letters; each left empty is the application's own.
struct PronounceAudio {
    GlobalAudioDesktopManager* manager = nullptr;
    MediaScheduler* scheduler = nullptr;
};

// The page of one letter of the tips: how the letter is made (a picture and a tip) and a button
// that plays its standard reading, pausing the course video first.
class PronounceTabView : public QWidget {
    Q_OBJECT
public:
    PronounceTabView(int index, QStringList letters, TaskSet& tasks, PronounceAudio audio = {},
                     QWidget* parent = nullptr);

    // The letter as its files name it: every ü, precomposed or u + U+0308, written "v".
    static QString fileLetterOf(const QString& letter);
    // The letter as the tip table spells it: u + U+0308 written as the precomposed ü.
    static QString tipLetterOf(const QString& letter);

    const QString& letter() const { return letter_; }
    QString audioPath() const;
    QString picturePath() const;
    // The tip as shown, eight tabs first.
    QString tipText() const;
    UnifiedAudioDesktopPlayer* player() const { return player_; }

private:
    // Runs before each playback of the standard reading.
    void onPlayRequest() const;

    QString letter_;
    std::shared_ptr<Rx<bool>> enabled_ = std::make_shared<Rx<bool>>(true);
    UnifiedAudioDesktopPlayer* player_ = nullptr;
};

// The pronunciation tips of a course: a tab per letter over the letters' pages, which stay alive
// while the view lives. The heading "发音技巧" sits above the tabs, or "发音图解" below them.
class PronounceWidget : public QWidget {
    Q_OBJECT
public:
    PronounceWidget(QStringList letters, bool showDiagramTitle, TaskSet& tasks,
                    QWidget* parent = nullptr, PronounceAudio audio = {});
    ~PronounceWidget() override;

    // Other letters start again at the first tab; the same letters keep the chosen one.
    void setLetters(QStringList letters);

    const QStringList& letters() const { return letters_; }
    int selectedIndex() const { return selectedIndex_.value(); }
    TabController* tabController() const;
    // The tab bar's view, which a tap on a letter moves.
    QWidget* tabBar() const { return tabBar_; }
    PronounceTabView* page(int index) const;

private:
    void _initTabController();

    QStringList letters_;
    bool showDiagramTitle_;
    TaskSet& tasks_;
    PronounceAudio audio_;
    Rx<int> selectedIndex_{0};
    std::unique_ptr<TabController> tabController_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> tabBar_;
    QPointer<QWidget> pages_;
    QList<QPointer<PronounceTabView>> letterPages_;
};
