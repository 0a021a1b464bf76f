#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "lib_base/widgets/box_fit.h"

class QNetworkAccessManager;
class QNetworkReply;

// Where an image view's picture comes from.
enum class ImageSourceKind { empty, network, file, asset };

// An empty text is empty, a text beginning with "http" is a network address, the path of an
// existing local file is a file, anything else an application asset ("assets/..." read from the
// packaged resources).
ImageSourceKind imageSourceKindOf(const QString& source);
// The packaged file of an asset path: ":/assets/image/x.png" for "assets/image/x.png".
QString assetResourcePath(const QString& assetPath);

// The shared image view: a picture from the network, a local file or the assets, drawn at a fixed
// size with a fit, corner radius, opacity and optional tint. Nothing shows while a network picture
// loads; a failed network picture shows "---", a failed asset or file "error", in the base text
// colour. Network pictures are kept in memory by address; only http and https are fetched.
class ImageItem : public QWidget {
    Q_OBJECT
public:
    struct Options {
        qreal width = 0;   // logical pixels; 0 takes the picture's own
        qreal height = 0;  // logical pixels; 0 takes the picture's own
        qreal radius = 0;  // design size, drawn after the application's 1.2
        qreal opacity = 1;
        BoxFit fit = BoxFit::contain;
        std::optional<QColor> color;   // tint
        bool gaplessPlayback = false;  // keep the old picture while a new source loads
    };

    enum class State { empty, loading, ready, failed };

    explicit ImageItem(QString source, Options options, QWidget* parent = nullptr);
    ImageItem(QString source, qreal width, qreal height, QWidget* parent = nullptr);
    ~ImageItem() override;

    const QString& source() const { return source_; }
    const Options& options() const { return options_; }
    State state() const { return state_; }
    const QImage& picture() const { return picture_; }
    // The text drawn in place of a picture that failed: "---" or "error"; empty otherwise.
    QString failureText() const;
    void setSource(const QString& source);

    // The manager network pictures are fetched with (tests: their own); the process's own when
    // none is set.
    static void setNetworkAccessManager(QNetworkAccessManager* manager);

    QSize sizeHint() const override;

signals:
    // After the first frame that shows the loaded picture.
    void loaded();
    void failed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();
    void loadNetwork();
    void finishNetwork(QNetworkReply* reply);
    void setPicture(QImage picture);
    void fail();
    QImage tinted() const;

    QString source_;
    Options options_;
    State state_ = State::empty;
    QImage picture_;
    QPointer<QNetworkReply> reply_;
    bool loadedPending_ = false;
};
