#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QRectF>

class QQuickItem;

// What a screen reader needs beyond Qt Quick's own accessibility:
// - every accessible item reports its extents in screen pixels, through the
//   stage's scale;
// - a disabled item reports itself disabled;
// - a password field keeps its name, and never shows its text: not as name,
//   value, text or text change;
// - static texts offer their text through the text interface;
// - an item that a cover hides from sight reports itself not showing, and
//   one hidden whole leaves the tree (see ScreenReader below).
// The interfaces are installed with the module, for every Qt Quick item.
namespace zv::accessibility {

// Whether the item, at its centre, lies under a cover painted over it, or
// inside a subtree hidden from readers. For accessible children that are
// not items of their own, give their rectangle in scene coordinates.
bool isCovered(const QQuickItem *item);
bool isCovered(const QQuickItem *item, const QRectF &sceneRect);

// Tells the screen reader that an alert has appeared.
void announceAlert(QQuickItem *alert);

} // namespace zv::accessibility

// ScreenReader.covers: true on an item whose ground hides what is painted
// under it (a panel, a drawer, a sheet's veil), while it is visible.
// ScreenReader.hidden: true on an item whose whole subtree is out of sight
// for now (the map under an open panel): it leaves the readers' tree.
class ScreenReaderAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool covers READ covers WRITE setCovers NOTIFY coversChanged)
    Q_PROPERTY(bool hidden READ hidden WRITE setHidden NOTIFY hiddenChanged)
    QML_ANONYMOUS
public:
    explicit ScreenReaderAttached(QObject *parent);
    ~ScreenReaderAttached() override;

    bool covers() const { return m_covers; }
    void setCovers(bool covers);
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);

signals:
    void coversChanged();
    void hiddenChanged();

private:
    void treeChanged();
    bool m_covers = false;
    bool m_hidden = false;
};

class ScreenReader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached properties only")
    QML_ATTACHED(ScreenReaderAttached)
public:
    static ScreenReaderAttached *qmlAttachedProperties(QObject *object);
};
