/*
 * Draws a resistor body with its bands and turns mouse positions back into bands for tooltips, the
 * cursor and clicks. The picture follows marking_: setBands replaces it, refreshes the spoken
 * description and asks for a repaint. drawnBands works the stripes out afresh from the marking and
 * the widget's size, and both painting and hit testing go through it, so what is clicked matches
 * what is seen. pressedBand_ carries a click from press to release.
 */
#include "ResistorView.h"

#include "Texts.h"
#include "core/band_tables.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QToolTip>

#include <utility>

using tsvetolin::Band;

namespace {

// Indexes here double as indexes into marking_.positions and as the number bandClicked reports, so
// the order must match both. Tolerance has to come before the coefficient, because drawnBands
// places the latter by stepping on from the former.
constexpr std::array<Band, 6> kBands{Band::FirstDigit, Band::SecondDigit,
                                     Band::ThirdDigit, Band::Multiplier,
                                     Band::Tolerance,  Band::TemperatureCoefficient};
constexpr int kBandWidth = 12;
constexpr int kBandGap = 8;

QString ColourName(Band band, int position)
{
    const tsvetolin::BandEntry *entry = tsvetolin::BandEntryAt(band, position);
    if (!entry) {
        return Texts::NotChosen();
    }
    const std::string_view name = tsvetolin::ColourName(entry->colour);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// What a band's colour means, in words.
QString Meaning(Band band, int position)
{
    const tsvetolin::BandEntry *entry = tsvetolin::BandEntryAt(band, position);
    if (!entry) {
        return {};
    }
    QString fragment = QString::fromUtf8(entry->fragment.data(), qsizetype(entry->fragment.size()));
    switch (band) {
    // The factor is worked out from the power, not taken from the fragment as in the other cases,
    // and the sign is added here because the text has none.
    case Band::Multiplier: {
        const std::string factor = tsvetolin::FactorWritten(entry->power);
        return Texts::MultiplierMeaning().arg(QStringLiteral("×") + QString::fromStdString(factor));
    }
    case Band::Tolerance:
        return Texts::ToleranceMeaning().arg(fragment.replace(QLatin1Char('.'), QLatin1Char(',')));
    case Band::TemperatureCoefficient:
        return Texts::CoefficientMeaning().arg(fragment);
    default:
        return Texts::FigureMeaning().arg(fragment);
    }
}

} // namespace

ResistorView::ResistorView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true); // a pointing hand over the bands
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

void ResistorView::setBands(const tsvetolin::Marking &marking)
{
    // Typing into a selector reports a change per key; the picture only follows real ones.
    if (marking == marking_) {
        return;
    }
    marking_ = marking;
    describe();
    update();
}

// Three bands leave the first and second digits and the multiplier; four add the tolerance, five
// the third digit, six the coefficient. The argument is an index into kBands and must be below
// six.
bool ResistorView::drawn(std::size_t band) const
{
    switch (kBands[band]) {
    case Band::ThirdDigit:
        return marking_.bandCount >= 5;
    case Band::Tolerance:
        return marking_.bandCount >= 4;
    case Band::TemperatureCoefficient:
        return marking_.bandCount >= 6;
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
            names << ColourName(kBands[k], marking_.positions[k]);
        }
    }
    const QString description = names.join(QStringLiteral(", "));
    setAccessibleDescription(description);
    setToolTip(description);
}

// Centred, and at most 152 by 34. At the hinted 232 by 60 that gives left 40 and top 13; a
// narrower widget shrinks the body and keeps 12 pixels at each side for the leads.
QRect ResistorView::bodyRect() const
{
    const int height = std::min(34, this->height() - 8);
    const int width = std::min(152, this->width() - 24);
    return {(this->width() - width) / 2, (this->height() - height) / 2, width, height};
}

std::vector<ResistorView::DrawnBand> ResistorView::drawnBands() const
{
    // Six bands need narrower stripes; the coefficient band is the widest, at the far end.
    const bool six = marking_.bandCount >= 6;
    const int margin = six ? 14 : 18;
    const int width = six ? 10 : kBandWidth;
    const int gap = six ? 6 : kBandGap;
    const QRect body = bodyRect();
    std::vector<DrawnBand> bands;
    // Bands step rightwards from here until the tolerance band jumps to the far end. With five
    // bands and a body from 40 to 191 they start at 58, 78, 98 and 118, and the tolerance at 191 -
    // 18 + 1 - 12 = 162. With six, the tolerance starts at 148 and the coefficient, 14 wide, at
    // 164, which leaves the 14 pixel margin after it.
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
        if (const tsvetolin::BandEntry *entry =
                tsvetolin::BandEntryAt(kBands[k], marking_.positions[k])) {
            colour = QColor::fromRgb(tsvetolin::ColourRgb(entry->colour));
        }
        bands.push_back(
            {QRect(left, body.top() + 1, bandWidth, body.height() - 2), colour, int(k)});
        left += bandWidth + gap;
    }
    return bands;
}

std::optional<ResistorView::DrawnBand> ResistorView::bandAt(const QPoint &point) const
{
    // Thin stripes are hard to hit: a few pixels either side count too.
    for (const DrawnBand &band : drawnBands()) {
        if (band.rect.adjusted(-3, 0, 3, 0).contains(point)) {
            return band;
        }
    }
    return std::nullopt;
}

QString ResistorView::bandToolTip(const QPoint &point) const
{
    const auto band = bandAt(point);
    if (!band) {
        return {};
    }
    int place = 1;
    // Counts the drawn bands before this one, since the index also covers undrawn ones: with four
    // bands the multiplier has index 3 but, without a third digit, is the third band.
    for (std::size_t k = 0; k < std::size_t(band->band); ++k) {
        place += drawn(k) ? 1 : 0;
    }
    const Band which = kBands[std::size_t(band->band)];
    const int position = marking_.positions[std::size_t(band->band)];
    if (!tsvetolin::BandEntryAt(which, position)) {
        return Texts::BandNotChosen().arg(place);
    }
    // Colour and meaning go in together in one arg call, so a percent sign inside either is not
    // read as a marker.
    return Texts::BandHint().arg(place).arg(ColourName(which, position), Meaning(which, position));
}

bool ResistorView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = bandToolTip(help->pos());
        // Away from the bands this shows the tooltip set by describe, which lists the colours.
        // Returning true keeps QWidget from showing that general text over a band's own.
        QToolTip::showText(help->globalPos(), text.isEmpty() ? toolTip() : text, this);
        return true;
    }
    return QWidget::event(event);
}

void ResistorView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const auto band = bandAt(event->position().toPoint());
        // A press away from the bands clears an earlier one. Over a band the event stays accepted,
        // so the release comes to this widget too.
        pressedBand_ = band ? band->band : -1;
        if (band) {
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

// A band counts as clicked on release, as a button does: a list opened on the press would be
// closed again by the release that follows.
void ResistorView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pressedBand_ >= 0) {
        const auto band = bandAt(event->position().toPoint());
        // Cleared before the signal goes out, so a slot that runs its own event loop finds no
        // press pending. Letting go over another band or off the bands cancels the click.
        const int pressed = std::exchange(pressedBand_, -1);
        if (band && band->band == pressed) {
            emit bandClicked(pressed);
        }
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ResistorView::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(bandAt(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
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

    // Upright stripes get hard edges without antialiasing, and the clip keeps them from spilling
    // past the rounded corners.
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
            // A one-pixel pen draws a rectangle one pixel wider and taller than its size, hence
            // the shrinking to stay within the band.
            painter.drawRect(band.rect.adjusted(0, 0, -1, -1));
        }
    }
}
