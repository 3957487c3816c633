#pragma once

#include "core/marking.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

// A picture of the resistor as chosen: a beige body on its leads with one band per chosen
// colour, the tolerance band set apart, a band with no colour chosen drawn as an empty outline.
// The window feeds it the selectors' positions; it keeps only what it draws.
class ResistorView : public QWidget
{
    Q_OBJECT

public:
    explicit ResistorView(QWidget *parent = nullptr);

    // The marking as the selectors show it: four bands draw no third figure, three no tolerance
    // band either; six add the coefficient band at the far end. A band with no colour is empty.
    void setBands(const tsvetolin::Marking &marking);

    // Where each drawn band is, left to right, and the colour it is filled with (invalid for
    // an empty band).
    struct DrawnBand
    {
        QRect rect;
        QColor colour;
        int band; // which selector's band, top to bottom from 0
    };
    std::vector<DrawnBand> drawnBands() const;

    static QColor bodyColour();

    QSize sizeHint() const override;

    // What hovering over a band tells: its place, colour and meaning («3-я полоса: красный,
    // множитель ×100»); empty away from the bands.
    QString bandToolTip(const QPoint &point) const;

signals:
    // A band was clicked: which selector's band, top to bottom from 0.
    void bandClicked(int band);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QRect bodyRect() const;
    void describe();

    bool drawn(std::size_t band) const;
    std::optional<DrawnBand> bandAt(const QPoint &point) const;

    tsvetolin::Marking marking_{.bandCount = 5};
    int pressedBand_ = -1; // the band under the left button's press, until its release
};
