/*
 * Draws a photo scaled to fit, lets the user drag a line over it, and lays child buttons on top
 * for swatches and candidate lines. Points are stored in photo pixels and converted through
 * shownRect() and scale() whenever they are drawn, placed or hit-tested, so a resize only has to
 * place the buttons again. A press begins a drag and drops the swatches, moves pull one end, and
 * the release emits lineDrawn(), for the dragged line or for a candidate that was clicked.
 * Swatches are placed before candidates, whose buttons keep clear of them.
 */
#include "PhotoView.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "Texts.h"

#include <algorithm>
#include <utility>

namespace {

// How far a pointer may move between press and release and still be a click.
constexpr double kClickSlack = 4;

// The nearest point is held within the segment. From (0,0) to (10,0), the point (13,4) gives t =
// 1.3, clamped to 1, so the distance is 5, measured to the end. A segment of no length counts as
// its first point.
double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + ab * t).length();
}

} // namespace

PhotoView::PhotoView(QWidget *parent) : QWidget(parent)
{
    // The buttons take the keyboard focus, not the view itself.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PhotoView::setPhoto(const QImage &photo)
{
    photo_ = photo;
    // paintEvent() compares only sizes, so without this a new photo shown at the same size would
    // leave the old one on screen.
    shown_ = QImage();
    hasLine_ = false;
    setSwatches({});
    setCandidates({});
    // A drag on the photo before ends with it: its points mean nothing on this one.
    drag_ = Drag::None;
    update();
}

// Emits nothing; chooseCandidate(), which acts for the user, emits lineDrawn() itself. Swatches
// are kept and move to the same fractions of the new line.
void PhotoView::setLine(QPointF from, QPointF to)
{
    from_ = from;
    to_ = to;
    hasLine_ = true;
    placeSwatches();
    placeCandidates();
    update();
}

void PhotoView::setCandidates(const QList<QLineF> &candidates)
{
    candidates_ = candidates;
    // Buttons are added and removed only at the end, so the index each one captured keeps matching
    // its place in the list.
    while (candidateButtons_.size() > candidates_.size()) {
        delete candidateButtons_.takeLast();
    }
    while (candidateButtons_.size() < candidates_.size()) {
        const qsizetype index = candidateButtons_.size();
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Candidate%1").arg(index + 1));
        button->setText(QString::number(index + 1));
        button->setAccessibleName(Texts::CandidateName(int(index + 1)));
        button->setToolTip(Texts::CandidateName(int(index + 1)));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: white; color: black; border: 1px solid black;"
                           " border-radius: 3px; padding: 0 2px; }"
                           "QToolButton:focus { border: 2px solid palette(highlight); }"));
        connect(button, &QToolButton::clicked, this, [this, index] { chooseCandidate(index); });
        candidateButtons_.append(button);
    }
    // This also makes new buttons visible: a child created after its parent is shown starts out
    // hidden.
    placeCandidates();
    update();
}

// Direction does not matter: a line drawn from the far end still counts as that candidate, whose
// dashes and button are then left out.
bool PhotoView::isLine(const QLineF &candidate) const
{
    return hasLine_ && ((candidate.p1() == from_ && candidate.p2() == to_) ||
                        (candidate.p1() == to_ && candidate.p2() == from_));
}

void PhotoView::chooseCandidate(qsizetype index)
{
    if (index < 0 || index >= candidates_.size()) {
        return;
    }
    // mouseReleaseEvent() returns straight after calling this method, so the drag its press began
    // has to end here.
    drag_ = Drag::None;
    setSwatches({});
    setLine(candidates_[index].p1(), candidates_[index].p2());
    // Last, so that listeners find the new line in place and the old swatches gone.
    emit lineDrawn();
}

// Each candidate's button on its line, but the line's own: at its middle, or nearer an end
// where the middle is taken by another button (two lines over one body cross there).
void PhotoView::placeCandidates()
{
    QList<QRect> taken;
    for (const QToolButton *swatch : std::as_const(buttons_)) {
        // isHidden() asks about the button itself; isVisible() would also be false while the
        // window is not yet shown, and no place would count as taken.
        if (!swatch->isHidden()) {
            taken << swatch->geometry();
        }
    }
    for (qsizetype i = 0; i < candidates_.size() && i < candidateButtons_.size(); ++i) {
        QToolButton *button = candidateButtons_[i];
        button->adjustSize();
        const QLineF shown(toWidget(candidates_[i].p1()), toWidget(candidates_[i].p2()));
        QRect place;
        for (const double t : {0.5, 0.3, 0.7, 0.15, 0.85}) {
            const QPointF at = shown.pointAt(t);
            place = QRect((at - QPointF(button->width(), button->height()) / 2).toPoint(),
                          button->size());
            if (std::none_of(taken.begin(), taken.end(),
                             [&place](const QRect &r) { return r.intersects(place); })) {
                break;
            }
        }
        button->move(place.topLeft());
        button->setVisible(!isLine(candidates_[i]));
        // The chosen line's own button is hidden and leaves its place free for the candidates
        // after it.
        if (!button->isHidden()) {
            taken << place;
        }
    }
}

void PhotoView::setSwatches(const QList<Swatch> &swatches)
{
    swatches_ = swatches;
    // As with the candidates, changing only the end of the list keeps the captured indexes right.
    while (buttons_.size() > swatches_.size()) {
        delete buttons_.takeLast();
    }
    while (buttons_.size() < swatches_.size()) {
        auto *button = new QToolButton(this);
        const int index = int(buttons_.size());
        button->setObjectName(QStringLiteral("Swatch%1").arg(index + 1));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, index] { emit swatchPressed(index); });
        buttons_.append(button);
    }
    // A square of the colour in a dark frame, a light one while it has the keyboard.
    const int side = fontMetrics().height();
    for (qsizetype i = 0; i < swatches_.size(); ++i) {
        QToolButton *button = buttons_[i];
        button->setFixedSize(side, side);
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border: 1px solid black; }"
                           "QToolButton:focus { border: 2px solid white; }")
                .arg(swatches_[i].colour.name()));
        button->setToolTip(swatches_[i].name);
        button->setAccessibleName(swatches_[i].name);
        button->show();
    }
    placeSwatches();
    placeCandidates();
    update();
}

// Each swatch's button over its place on the line.
void PhotoView::placeSwatches()
{
    const QPointF a = toWidget(from_), b = toWidget(to_);
    for (qsizetype i = 0; i < swatches_.size() && i < buttons_.size(); ++i) {
        // With the line from (100,50) to (300,50), a place of 0.25 gives (150,50); a button 16
        // pixels square then has its corner at (142,42).
        const QPointF at = a + (b - a) * swatches_[i].place;
        QToolButton *button = buttons_[i];
        button->move((at - QPointF(button->width(), button->height()) / 2).toPoint());
        button->setVisible(hasLine_);
    }
}

void PhotoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSwatches();
    placeCandidates();
}

QSize PhotoView::sizeHint() const
{
    return {480, 360};
}

QSize PhotoView::minimumSizeHint() const
{
    return {240, 180};
}

// Where the photo is drawn: as large as fits, in the middle, its shape kept.
QRectF PhotoView::shownRect() const
{
    if (photo_.isNull()) {
        return {};
    }
    QSizeF size = photo_.size();
    // A photo of 4000 by 3000 in a widget of 480 by 400 becomes 480 by 360, with its corner at
    // (0,20) and a scale() of 0.12.
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

// Widget pixels per photo pixel.
double PhotoView::scale() const
{
    // The lower bounds keep this and toPhoto() from dividing by zero when there is no photo or the
    // widget has no width.
    return std::max(shownRect().width() / std::max(1, photo_.width()), 1e-9);
}

QPointF PhotoView::toWidget(QPointF photoPoint) const
{
    return shownRect().topLeft() + photoPoint * scale();
}

// On the photo: an end dragged off it stays at its edge, where it can be grabbed again.
QPointF PhotoView::toPhoto(QPointF widgetPoint) const
{
    const QPointF point = (widgetPoint - shownRect().topLeft()) / scale();
    // The upper bounds are the full width and height, so an end can lie on the far edge, one past
    // the last pixel's index.
    return {std::clamp(point.x(), 0.0, double(photo_.width())),
            std::clamp(point.y(), 0.0, double(photo_.height()))};
}

void PhotoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (photo_.isNull()) {
        return;
    }
    // Scaled once for the size shown, not at every paint: a drag repaints many times a second,
    // and a phone's photo has millions of pixels.
    const QRectF shown = shownRect();
    // Counted in device pixels to stay sharp on dense screens: 480 by 360 at a ratio of 2 makes
    // 960 by 720.
    const QSize pixels = (shown.size() * devicePixelRatio()).toSize();
    if (shown_.size() != pixels) {
        shown_ = photo_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Without the ratio the image would be drawn at twice its size in that case.
        shown_.setDevicePixelRatio(devicePixelRatio());
    }
    painter.drawImage(shown.topLeft(), shown_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QLineF &candidate : std::as_const(candidates_)) {
        if (isLine(candidate)) {
            continue;
        }
        const QLineF shownLine(toWidget(candidate.p1()), toWidget(candidate.p2()));
        painter.setPen(QPen(QColor(0, 0, 0, 160), 4, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(shownLine);
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine, Qt::FlatCap));
        painter.drawLine(shownLine);
    }
    if (!hasLine_) {
        return;
    }
    const QPointF a = toWidget(from_), b = toWidget(to_);
    // Dark under light: the line shows on any photo.
    painter.setPen(QPen(QColor(0, 0, 0, 160), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(a, b);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(a, b);
    for (const QPointF end : {a, b}) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(end, 5, 5);
    }
}

void PhotoView::mousePressEvent(QMouseEvent *event)
{
    if (photo_.isNull() || event->button() != Qt::LeftButton) {
        return;
    }
    const QPointF at = event->position();
    constexpr double kGrab = 10;
    pressedCandidate_ = -1;
    // An end of the line wins over a dashed line beneath it, so it can still be grabbed where they
    // meet.
    if (!(hasLine_ && (QLineF(at, toWidget(from_)).length() <= kGrab ||
                       QLineF(at, toWidget(to_)).length() <= kGrab))) {
        for (qsizetype i = 0; i < candidates_.size(); ++i) {
            if (!isLine(candidates_[i]) &&
                DistanceToSegment(at, toWidget(candidates_[i].p1()),
                                  toWidget(candidates_[i].p2())) <= kGrab) {
                // The first candidate within reach is taken, not the nearest. It is only
                // remembered: the press still starts a new line below, and the release decides
                // between the two.
                pressedCandidate_ = i;
                pressedAt_ = at;
                break;
            }
        }
    }
    if (hasLine_ && QLineF(at, toWidget(from_)).length() <= kGrab) {
        drag_ = Drag::From;
    } else if (hasLine_ && QLineF(at, toWidget(to_)).length() <= kGrab) {
        drag_ = Drag::To;
    } else {
        // Both ends start at the press and the moves pull the second one. A plain click away from
        // the candidates leaves a line of no length, and lineDrawn() is still emitted for it.
        from_ = to_ = toPhoto(at);
        hasLine_ = true;
        drag_ = Drag::To;
    }
    // The bands were found along the old line.
    setSwatches({});
}

void PhotoView::mouseMoveEvent(QMouseEvent *event)
{
    if (drag_ == Drag::None) {
        return;
    }
    (drag_ == Drag::From ? from_ : to_) = toPhoto(event->position());
    // The candidates' buttons stay put during the drag; the release places them again.
    update();
}

void PhotoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (drag_ == Drag::None || event->button() != Qt::LeftButton) {
        return;
    }
    // A click on a dashed line, not a drag from it: that line is chosen.
    const qsizetype pressed = std::exchange(pressedCandidate_, -1);
    // Only the two end positions count: a release 3 pixels from the press is a click, even after a
    // detour, and one 4 pixels away is a drag.
    if (pressed >= 0 && QLineF(pressedAt_, event->position()).length() < kClickSlack) {
        chooseCandidate(pressed);
        return;
    }
    (drag_ == Drag::From ? from_ : to_) = toPhoto(event->position());
    drag_ = Drag::None;
    // The line may now match a candidate, or no longer match one, which hides or shows that
    // candidate's button.
    placeCandidates();
    update();
    emit lineDrawn();
}
