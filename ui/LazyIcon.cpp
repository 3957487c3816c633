/*
 * Puts off building an icon until something needs its pixels or measurements. The engine passes
 * painting, pixmap and size requests on to a real icon that icon() builds on demand and then
 * keeps. The state holding it is shared with clones, so a copy drawn later finds the icon already
 * made.
 */
#include "LazyIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <optional>
#include <utility>

namespace {

class LazyIconEngine : public QIconEngine
{
public:
    LazyIconEngine(std::function<QIcon()> make, QList<QSize> sizes)
        : state_(std::make_shared<State>(State{std::move(make), std::nullopt})),
          sizes_(std::move(sizes))
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // The sizes given stand only for Normal and Off; asking for Disabled, say, makes the icon
        // even when sizes are known.
        return sizes_.isEmpty() || mode != QIcon::Normal || state != QIcon::Off
                   ? icon().availableSizes(mode, state)
                   : sizes_;
    }

    // Answered without making the icon, so it stays false even where make() returns a null one.
    bool isNull() override { return false; }

    // Copies share what was made.
    QIconEngine *clone() const override { return new LazyIconEngine(*this); }

    QString key() const override { return QStringLiteral("tsvetolin-lazy"); }

private:
    struct State
    {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };

    const QIcon &icon()
    {
        // The optional, not the icon's nullness, tells whether make() has run: a null icon is kept
        // too and not asked for again.
        if (!state_->icon) {
            state_->icon = state_->make();
        }
        return *state_->icon;
    }

    std::shared_ptr<State> state_;
    QList<QSize> sizes_;
};

} // namespace

QIcon LazyIcon(std::function<QIcon()> make, QList<QSize> sizes)
{
    return QIcon(new LazyIconEngine(std::move(make), std::move(sizes)));
}
