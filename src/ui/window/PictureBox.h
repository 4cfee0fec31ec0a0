#pragma once
// A picture drawn from an SVG resource, scaled to the widget, that reports
// clicks. Without a picture it is an invisible click area. An overlay (an
// item's icon) can be drawn over the middle of the picture, crisply at the
// screen's pixel ratio.

#include <QImage>
#include <QSvgRenderer>
#include <QWidget>

namespace velmora {

class PictureBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(int border READ border WRITE setBorder)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    [[nodiscard]] QString picture() const { return picture_; }
    void setPicture(const QString& resource);

    // A frame line of this many pixels around the picture (default 0).
    [[nodiscard]] int border() const { return border_; }
    void setBorder(int pixels);

    // Drawn over the middle of the picture; a null image for none.
    [[nodiscard]] const QImage& overlay() const { return overlay_; }
    void setOverlay(const QImage& image);

    // The area the picture is drawn into.
    [[nodiscard]] QRect pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString picture_;
    QSvgRenderer renderer_;
    int border_ = 0;
    QImage overlay_;
};

}  // namespace velmora
