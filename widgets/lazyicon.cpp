/*
 * Puts off building a QIcon by wrapping a factory function in an icon engine. Drawing, measuring
 * and adding pictures go through icon(), whose first call runs the factory and keeps the result
 * for later calls. The shared program icon uses the same engine, and one counter for the whole
 * program records the factories that have run.
 */
#include "widgets/lazyicon.h"

#include <QCoreApplication>
#include <QIconEngine>
#include <QPainter>

#include <atomic>
#include <utility>

namespace orvel::ui {
namespace {

const QString kLazyKey = QStringLiteral("orvel-lazy");
std::atomic<int> madeCount{0};

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QString key() const override { return kLazyKey; }
    // A copy taken before first use carries the factory too, so it runs it again for itself and
    // adds to the count.
    QIconEngine *clone() const override { return new LazyIconEngine(*this); }
    QString iconName() override { return icon().name(); }
    // Answered without icon(), so a null check reads no pictures: a pending factory counts as not
    // null.
    bool isNull() override { return !make_ && icon_.isNull(); }

private:
    QIcon &icon()
    {
        // make_ is emptied before the call, so an engine runs its factory at most once; if that
        // throws, icon_ stays null and the count unchanged.
        if (make_) {
            icon_ = std::exchange(make_, nullptr)();
            ++madeCount;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

} // namespace

QIcon lazyIcon(std::function<QIcon()> make)
{
    return QIcon(new LazyIconEngine(std::move(make)));
}

QIcon programIcon()
{
    // One icon shared by the windows, so its pictures are read once. It goes
    // with the application object: pictures must not outlive it.
    static QIcon *shared = nullptr;
    if (!shared) {
        shared = new QIcon(lazyIcon([] {
            QIcon pictures;
            pictures.addFile(QStringLiteral(":/icons/orvelproject.png"), QSize(32, 32));
            pictures.addFile(QStringLiteral(":/icons/orvelproject@2x.png"), QSize(64, 64));
            return pictures;
        }));
        // Runs while the application object is destroyed. Resetting the pointer keeps a later call
        // from using the deleted icon.
        qAddPostRoutine([] { delete std::exchange(shared, nullptr); });
    }
    return *shared;
}

int lazyIconsMade()
{
    return madeCount.load();
}

} // namespace orvel::ui
