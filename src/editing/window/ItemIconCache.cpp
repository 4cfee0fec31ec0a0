/*
 * Turns the ROM's item icons into Qt images and icons on demand. use() copies the file and icon
 * table from a loaded ROM and forgets every image decoded so far. image() reads and decodes an
 * icon the first time it is asked for, then keeps the result in images_, null or not. icon() wraps
 * an engine that calls image() only when it is painted. Each engine holds a reference to the
 * cache, so the cache must outlive every QIcon it hands out.
 */
#include "editing/window/ItemIconCache.h"

#include <QIconEngine>
#include <QPainter>
#include <algorithm>

#include "ui/window/CrispPixmap.h"

namespace velmora {
namespace {

// Copies four bytes per pixel, one row at a time, writing each row through scanLine() rather than
// assuming the image keeps its rows back to back.
QImage imageOf(const ItemIcon& icon)
{
    QImage image(ItemIcon::kSide, ItemIcon::kSide, QImage::Format_RGBA8888);
    for (int y = 0; y < ItemIcon::kSide; ++y)
        std::copy_n(icon.rgba.begin() + static_cast<std::ptrdiff_t>(y) * ItemIcon::kSide * 4, ItemIcon::kSide * 4,
                    image.scanLine(y));
    return image;
}

// An icon that asks the cache for its picture when it is first painted, so
// that a list of every item decodes only the entries it shows.
class ItemIconEngine : public QIconEngine {
public:
    ItemIconEngine(ItemIconCache& cache, int item) : cache_(cache), item_(item) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QImage image = cache_.image(item_);
        if (image.isNull()) return;
        // The painter's opacity is restored after a disabled icon is dimmed, so later drawing with
        // the same painter is not faded.
        const qreal opacity = painter->opacity();
        if (mode == QIcon::Disabled) painter->setOpacity(opacity * 0.4);  // as the greyed name
        drawCrisp(*painter, image, QRectF(rect).center());
        painter->setOpacity(opacity);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // A size above the icon's side shrinks to it; a smaller size stays as asked.
        return size.boundedTo(QSize(kItemIconSide, kItemIconSide));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // Drawing goes through paint() onto a transparent pixmap, so the icon sits unscaled at its
        // centre; an item without an image gives a fully transparent pixmap.
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new ItemIconEngine(cache_, item_); }

private:
    ItemIconCache& cache_;
    int item_;
};

}  // namespace

void ItemIconCache::use(const LoadedRom* rom)
{
    images_.clear();
    file_.reset();
    table_.reset();
    if (rom == nullptr || !rom->icons) return;
    file_ = rom->file;
    table_ = rom->icons;
}

QImage ItemIconCache::image(int item)
{
    // No table, or an item the table does not hold, gives a null image that is not remembered.
    if (!table_ || !table_->holds(item)) return {};
    if (const auto kept = images_.find(item); kept != images_.end()) return kept->second;
    QImage image;
    try {
        if (const auto icon = readItemIcon(*file_, *table_, item)) image = imageOf(*icon);
    } catch (const RomError&) {
        // Unreadable now: no icon; saving or reading the ROM says why.
    }
    // A failed or empty read is kept as a null image too, so that item's bytes are not read again
    // until use() is called.
    images_.emplace(item, image);
    return image;
}

QIcon ItemIconCache::icon(int item)
{
    if (!table_) return {};
    return QIcon(new ItemIconEngine(*this, item));
}

}  // namespace velmora
