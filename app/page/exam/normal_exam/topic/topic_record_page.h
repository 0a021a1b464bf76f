#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class DecoratedBox;
class ImageItem;
class QLabel;
class SpeechRecordAudioPlayer;

// The close of a topic test whose score went unanswered: the learner hears the recording back
// and returns to practise again. Shows the topic title as it stands when the page is built.
class TopicRecordPage : public QWidget {
    Q_OBJECT
public:
    // `unused` is always given empty and not shown.
    explicit TopicRecordPage(QString audioPath, QStringList unused = {}, QWidget* parent = nullptr);

    const QString& audioPath() const { return audioPath_; }
    void setAudioPath(const QString& audioPath);

    QWidget* closeButton() const { return closeButton_; }
    QWidget* againButton() const { return againButton_; }
    QString titleText() const;
    QString noteText() const;
    SpeechRecordAudioPlayer* player() const { return player_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildCardContent();
    QWidget* buildAgainButton();
    void fitTitle();

    QString audioPath_;
    ImageItem* background_ = nullptr;
    DecoratedBox* card_ = nullptr;
    ImageItem* cardImage_ = nullptr;
    QWidget* cardContent_ = nullptr;
    QWidget* closeButton_ = nullptr;
    QWidget* againButton_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* note_ = nullptr;
    QWidget* playerSlot_ = nullptr;
    SpeechRecordAudioPlayer* player_ = nullptr;
};
