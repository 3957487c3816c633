#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>
#include <QToolButton>
#include <QWidget>

// A photo scaled to fit, with the line the user drags along the resistor's body: a press away
// from the line starts a new one, a press on one of its ends moves that end. The bands found are
// shown as swatches at their places on the line: buttons that name their colour (for whoever
// cannot tell it) and, pressed, let the user say it is another. Other lines a body may lie along
// are shown dashed, each with a numbered button at its middle: a click on either makes it the
// line. Points are in the photo's own pixels.
class PhotoView : public QWidget
{
    Q_OBJECT

public:
    explicit PhotoView(QWidget *parent = nullptr);

    void setPhoto(const QImage &photo);
    const QImage &photo() const { return photo_; }

    void setLine(QPointF from, QPointF to);
    bool hasLine() const { return hasLine_; }
    QPointF lineFrom() const { return from_; }
    QPointF lineTo() const { return to_; }

    // Band colours and their places along the line, 0 at its start and 1 at its end.
    struct Swatch
    {
        double place;
        QColor colour;
        QString name; // what it is called, to a screen reader and in its tooltip
    };
    void setSwatches(const QList<Swatch> &swatches);
    // The swatches' buttons, from the line's start: "Swatch1", "Swatch2", …
    QList<QToolButton *> swatchButtons() const { return buttons_; }

    // Lines offered to choose from; the one that is the line is not shown as one. A new photo
    // clears them.
    void setCandidates(const QList<QLineF> &candidates);
    QList<QLineF> candidates() const { return candidates_; }
    // Their buttons, in their order: "Candidate1", "Candidate2", …; hidden for the line itself.
    QList<QToolButton *> candidateButtons() const { return candidateButtons_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user has drawn the line, or moved one of its ends.
    void lineDrawn();
    // The user pressed the swatch of that index (as given to setSwatches).
    void swatchPressed(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF shownRect() const;
    double scale() const;
    QPointF toWidget(QPointF photoPoint) const;
    QPointF toPhoto(QPointF widgetPoint) const;
    void placeSwatches();
    void placeCandidates();
    bool isLine(const QLineF &candidate) const;
    void chooseCandidate(qsizetype index);

    QImage photo_;
    QImage shown_; // the photo as large as it is shown
    bool hasLine_ = false;
    QPointF from_;
    QPointF to_;
    QList<Swatch> swatches_;
    QList<QToolButton *> buttons_;
    QList<QLineF> candidates_;
    QList<QToolButton *> candidateButtons_;
    qsizetype pressedCandidate_ = -1; // a press on a dashed line, until its release
    QPointF pressedAt_;
    enum class Drag
    {
        None,
        From,
        To,
    } drag_ = Drag::None;
};
