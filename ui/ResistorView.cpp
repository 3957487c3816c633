#include "ResistorView.h"

#include "Texts.h"
#include "core/band_tables.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

using tsvetolin::Band;

namespace {

constexpr std::array<Band, 6> kBands{Band::FirstDigit, Band::SecondDigit,
                                     Band::ThirdDigit, Band::Multiplier,
                                     Band::Tolerance,  Band::TemperatureCoefficient};
constexpr int kBandWidth = 12;
constexpr int kBandGap = 8;

QString ColourName(Band band, int position)
{
    const tsvetolin::BandEntry *entry = tsvetolin::BandEntryAt(band, position);
    return entry ? QString::fromUtf8(entry->colour.data(), qsizetype(entry->colour.size()))
                 : Texts::NotChosen();
}

} // namespace

ResistorView::ResistorView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(Texts::Resistor());
    describe();
}

QSize ResistorView::sizeHint() const
{
    return {232, 60};
}

QColor ResistorView::bodyColour()
{
    return QColor::fromRgb(0xe9d2a6);
}

void ResistorView::setBands(const std::array<int, 5> &positions, bool fiveBands)
{
    setBands({positions[0], positions[1], positions[2], positions[3], positions[4], -1},
             fiveBands ? 5 : 4);
}

void ResistorView::setBands(const std::array<int, 6> &positions, int bandCount)
{
    // Typing into a selector reports a change per key; the picture only follows real ones.
    if (positions == positions_ && bandCount == bandCount_) {
        return;
    }
    positions_ = positions;
    bandCount_ = bandCount;
    describe();
    update();
}

bool ResistorView::drawn(std::size_t band) const
{
    switch (kBands[band]) {
    case Band::ThirdDigit:
        return bandCount_ >= 5;
    case Band::Tolerance:
        return bandCount_ >= 4;
    case Band::TemperatureCoefficient:
        return bandCount_ >= 6;
    default:
        return true;
    }
}

// The colours in words, for the tooltip and for screen readers.
void ResistorView::describe()
{
    QStringList names;
    for (std::size_t k = 0; k < kBands.size(); ++k) {
        if (drawn(k)) {
            names << ColourName(kBands[k], positions_[k]);
        }
    }
    const QString description = names.join(QStringLiteral(", "));
    setAccessibleDescription(description);
    setToolTip(description);
}

QRect ResistorView::bodyRect() const
{
    const int height = std::min(34, this->height() - 8);
    const int width = std::min(152, this->width() - 24);
    return {(this->width() - width) / 2, (this->height() - height) / 2, width, height};
}

std::vector<ResistorView::DrawnBand> ResistorView::drawnBands() const
{
    // Six bands need narrower stripes; the coefficient band is the widest, at the far end.
    const bool six = bandCount_ >= 6;
    const int margin = six ? 14 : 18;
    const int width = six ? 10 : kBandWidth;
    const int gap = six ? 6 : kBandGap;
    const QRect body = bodyRect();
    std::vector<DrawnBand> bands;
    int left = body.left() + margin;
    for (std::size_t k = 0; k < kBands.size(); ++k) {
        if (!drawn(k)) {
            continue;
        }
        int bandWidth = width;
        if (kBands[k] == Band::Tolerance) {
            // Set apart at the far end, as on real parts, so the reading direction shows.
            left = body.right() - margin + 1 - width - (six ? gap + width + 4 : 0);
        } else if (kBands[k] == Band::TemperatureCoefficient) {
            bandWidth = width + 4;
        }
        QColor colour;
        if (const tsvetolin::BandEntry *entry = tsvetolin::BandEntryAt(kBands[k], positions_[k])) {
            colour = QColor::fromRgb(entry->rgb);
        }
        bands.push_back({QRect(left, body.top() + 1, bandWidth, body.height() - 2), colour});
        left += bandWidth + gap;
    }
    return bands;
}

void ResistorView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect body = bodyRect();
    const QColor outline = QColor::fromRgb(0x6b5230);

    // Leads.
    const int middle = body.center().y();
    painter.fillRect(QRect(2, middle - 1, width() - 4, 3), QColor::fromRgb(0x9a9a9a));

    // Body, with its ends swelling a little as on a real part.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(bodyColour());
    painter.drawPath(shape);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipPath(shape);
    for (const DrawnBand &band : drawnBands()) {
        if (band.colour.isValid()) {
            painter.fillRect(band.rect, band.colour);
            // A dark rim keeps white, silver and yellow bands visible on the beige body.
            painter.setPen(QPen(band.colour.darker(140), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(band.rect.topLeft(), band.rect.bottomLeft());
            painter.drawLine(band.rect.topRight(), band.rect.bottomRight());
        } else {
            painter.setPen(QPen(outline, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(band.rect.adjusted(0, 0, -1, -1));
        }
    }
}
