#include "view/Accessibility.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktext_p.h>
#include <QtQuick/private/qquicktextinput_p.h>

namespace {

QList<QPointer<QQuickItem>> &coverList()
{
    static QList<QPointer<QQuickItem>> list;
    return list;
}

ScreenReaderAttached *readerOf(const QQuickItem *item)
{
    return qobject_cast<ScreenReaderAttached *>(qmlAttachedPropertiesObject<ScreenReader>(item, false));
}

// Whether the item, or an ancestor short of stop, hides its subtree.
bool isHidden(const QQuickItem *item, const QQuickItem *stop = nullptr)
{
    for (const QQuickItem *at = item; at && at != stop; at = at->parentItem()) {
        if (const ScreenReaderAttached *reader = readerOf(at); reader && reader->hidden())
            return true;
    }
    return false;
}

// Visible on the screen: shown, and not faded out along the way.
bool isSeen(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (qFuzzyIsNull(at->opacity()))
            return false;
    }
    return true;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Whether above is drawn over below (neither holds the other).
bool paintedOver(const QQuickItem *above, const QQuickItem *below)
{
    QList<const QQuickItem *> a;
    QList<const QQuickItem *> b;
    for (const QQuickItem *at = above; at; at = at->parentItem())
        a.prepend(at);
    for (const QQuickItem *at = below; at; at = at->parentItem())
        b.prepend(at);
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == 0 || i == a.size() || i == b.size())
        return false;
    const QList<QQuickItem *> order = QQuickItemPrivate::get(a[i - 1])->paintOrderChildItems();
    return order.indexOf(a[i]) > order.indexOf(b[i]);
}

struct Cover
{
    const QQuickItem *item;
    QRectF rect;
};

// The covers in sight on the window, with their places.
QList<Cover> seenCovers(const QQuickWindow *window)
{
    QList<Cover> seen;
    for (const QPointer<QQuickItem> &cover : std::as_const(coverList())) {
        if (cover && cover->window() == window && isSeen(cover))
            seen.append({cover, sceneRect(cover)});
    }
    return seen;
}

// Whether a cover over the item holds what fits asks of its rectangle.
template <typename Fits>
bool coveredWhere(const QQuickItem *item, const QList<Cover> &covers, Fits fits)
{
    for (const Cover &cover : covers) {
        if (cover.item == item || !fits(cover.rect))
            continue;
        if (cover.item->isAncestorOf(item) || item->isAncestorOf(cover.item))
            continue;
        if (paintedOver(cover.item, item))
            return true;
    }
    return false;
}

// Whether a child of a shown parent is out of sight whole, so that it
// leaves the tree.
bool isGone(const QQuickItem *kid, const QQuickItem *parent, const QList<Cover> &covers)
{
    if (isHidden(kid, parent))
        return true;
    const QRectF rect = sceneRect(kid);
    return coveredWhere(kid, covers, [&](const QRectF &cover) { return cover.contains(rect); });
}

bool isPassword(const QQuickItem *item)
{
    const auto *input = qobject_cast<const QQuickTextInput *>(item);
    return input && input->echoMode() != QQuickTextInput::Normal;
}

// What a password field shows instead of its text, one mark a character.
QString masked(const QQuickItem *item, qsizetype length)
{
    const auto *input = qobject_cast<const QQuickTextInput *>(item);
    if (input && input->echoMode() == QQuickTextInput::NoEcho)
        return QString();
    const QString mark = input ? input->passwordCharacter() : QString();
    return QString(length, mark.isEmpty() ? QChar(0x25CF) : mark.at(0));
}

// The nearest accessible descendants, in the order they are drawn.
void accessibleInPaintOrder(QQuickItem *item, QList<QQuickItem *> *found)
{
    const QList<QQuickItem *> kids = QQuickItemPrivate::get(item)->paintOrderChildItems();
    for (QQuickItem *kid : kids) {
        if (QQuickItemPrivate::get(kid)->isAccessible)
            found->append(kid);
        else
            accessibleInPaintOrder(kid, found);
    }
}

// The texts drawn inside a control that no accessible item of its own
// reads, in the order they are drawn.
void innerTexts(const QQuickItem *item, QStringList *found)
{
    for (QQuickItem *kid : QQuickItemPrivate::get(item)->paintOrderChildItems()) {
        if (!kid->isVisible() || QQuickItemPrivate::get(kid)->isAccessible)
            continue;
        if (const auto *text = qobject_cast<const QQuickText *>(kid)) {
            const QString shown = text->text().trimmed();
            if (std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                found->append(shown);
        }
        innerTexts(kid, found);
    }
}

bool readsInnerTexts(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::PageTab || role == QAccessible::Link
        || role == QAccessible::CheckBox || role == QAccessible::MenuItem || role == QAccessible::ListItem;
}

// A Qt Quick item as a screen reader sees it.
class ItemFace : public QAccessibleQuickItem
{
public:
    explicit ItemFace(QQuickItem *item) : QAccessibleQuickItem(item) {}

    // Screen pixels, through every transform up to the window (the stage's
    // scale included), where Qt takes the item's own width and height.
    QRect rect() const override
    {
        QQuickItem *it = item();
        if (!it->window() || !it->isVisible() || qFuzzyIsNull(it->opacity()))
            return QRect();
        QSizeF size(it->width(), it->height());
        if (size.isEmpty()) {
            size = QSizeF(it->implicitWidth(), it->implicitHeight());
            if (size.isEmpty() && it->parentItem())
                size = it->parentItem()->size();
        }
        const QRectF scene = it->mapRectToScene(QRectF(QPointF(0, 0), size));
        const QPointF origin = it->window()->mapToGlobal(QPointF(0, 0));
        const QRectF screen = scene.translated(origin);
        return QRect(QPoint(qRound(screen.left()), qRound(screen.top())),
                     QPoint(qRound(screen.right()) - 1, qRound(screen.bottom()) - 1));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled())
            state.disabled = true;
        if (zv::accessibility::isCovered(item())) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        // Once a reader is active, Qt marks a password field as such and
        // from then on gives it no name: the field's label names it.
        if (type == QAccessible::Name && isPassword(item())) {
            const QString name = QAccessibleQuickItem::text(type);
            return name.isEmpty() ? item()->property("label").toString() : name;
        }
        if (type == QAccessible::Value) {
            if (isPassword(item()))
                return masked(item(), item()->property("text").toString().size());
            const QAccessible::Role r = role();
            if (r == QAccessible::StaticText || r == QAccessible::Heading || r == QAccessible::AlertMessage)
                return QAccessibleQuickItem::text(QAccessible::Name);
        }
        if (type == QAccessible::Description && readsInnerTexts(role())) {
            // A control without a description is described by the texts
            // drawn on it that its name does not say.
            const QString own = QAccessibleQuickItem::text(type);
            if (!own.isEmpty())
                return own;
            const QString name = QAccessibleQuickItem::text(QAccessible::Name);
            QStringList texts;
            innerTexts(item(), &texts);
            texts.removeIf([&](const QString &text) { return name.contains(text); });
            return texts.join(QStringLiteral("，"));
        }
        return QAccessibleQuickItem::text(type);
    }

    // Text a screen reader writes into a field is an edit, as if typed, so
    // that the field's edit handlers hear of it.
    void setText(QAccessible::Text type, const QString &text) override
    {
        auto *input = qobject_cast<QQuickTextInput *>(item());
        if (type != QAccessible::Value || !input) {
            QAccessibleQuickItem::setText(type, text);
            return;
        }
        if (input->isReadOnly() || !input->isEnabled())
            return;
        input->remove(0, int(input->text().size()));
        input->insert(0, text);
    }

    // Each action once (Qt lists a button's press twice when it has a handler).
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleQuickItem::actionNames();
        names.removeDuplicates();
        return names;
    }

    int childCount() const override { return int(readable().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> kids = readable();
        return index >= 0 && index < kids.size() ? QAccessible::queryAccessibleInterface(kids.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *face) const override
    {
        return face ? int(readable().indexOf(qobject_cast<QQuickItem *>(face->object()))) : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (item()->clip() && !rect().contains(x, y))
            return nullptr;
        QList<QQuickItem *> kids;
        accessibleInPaintOrder(item(), &kids);
        const QList<Cover> covers = seenCovers(item()->window());
        for (qsizetype i = kids.size() - 1; i >= 0; --i) {
            if (isGone(kids.at(i), item(), covers))
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(kids.at(i));
            if (!face)
                continue;
            if (QAccessibleInterface *inner = face->childAt(x, y))
                return inner;
            if (!face->state().invisible && face->rect().contains(x, y))
                return face;
        }
        return nullptr;
    }

private:
    // The accessible children still in sight.
    QList<QQuickItem *> readable() const
    {
        if (isHidden(item()))
            return {};
        QList<QQuickItem *> kids = childItems();
        const QList<Cover> covers = seenCovers(item()->window());
        kids.removeIf([&](const QQuickItem *kid) { return isGone(kid, item(), covers); });
        return kids;
    }
};

QAccessibleInterface *itemFaces(const QString &, QObject *object)
{
    if (!object || !object->isQuickItemType())
        return nullptr;
    auto *item = static_cast<QQuickItem *>(object);
    if (!QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new ItemFace(item);
}

void notifyPlatform(QAccessibleEvent *event)
{
    if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *accessibility = platform->accessibility())
            accessibility->notifyAccessibilityUpdate(event);
    }
}

// Qt tells a text field's changes with the text itself, a password's too.
// A password field's changes go out as marks.
void filterUpdate(QAccessibleEvent *event)
{
    QObject *object = event->object();
    if (!object && event->accessibleInterface())
        object = event->accessibleInterface()->object();
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !isPassword(item)) {
        notifyPlatform(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto *insert = static_cast<QAccessibleTextInsertEvent *>(event);
        QAccessibleTextInsertEvent safe(object, insert->changePosition(), masked(item, insert->textInserted().size()));
        notifyPlatform(&safe);
        return;
    }
    case QAccessible::TextRemoved: {
        auto *remove = static_cast<QAccessibleTextRemoveEvent *>(event);
        QAccessibleTextRemoveEvent safe(object, remove->changePosition(), masked(item, remove->textRemoved().size()));
        notifyPlatform(&safe);
        return;
    }
    case QAccessible::TextUpdated: {
        auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        QAccessibleTextUpdateEvent safe(object, update->changePosition(), masked(item, update->textRemoved().size()),
                                        masked(item, update->textInserted().size()));
        notifyPlatform(&safe);
        return;
    }
    default:
        notifyPlatform(event);
        return;
    }
}

void installAccessibility()
{
    // Factories installed last are asked first: these come before Qt Quick's.
    QAccessible::installFactory(&itemFaces);
    QAccessible::installUpdateHandler(&filterUpdate);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installAccessibility)

namespace zv::accessibility {

bool isCovered(const QQuickItem *item)
{
    return item && isCovered(item, sceneRect(item));
}

bool isCovered(const QQuickItem *item, const QRectF &rect)
{
    if (!item)
        return false;
    if (isHidden(item))
        return true;
    const QPointF centre = rect.center();
    return coveredWhere(item, seenCovers(item->window()),
                        [&](const QRectF &cover) { return cover.contains(centre); });
}

void announceAlert(QQuickItem *alert)
{
    if (!alert || !QAccessible::isActive())
        return;
    // The alert event serves platforms that read it; AT-SPI hears of the
    // alert by its "showing" state.
    QAccessibleEvent alerted(alert, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerted);
    QAccessibleEvent shown(alert, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace zv::accessibility

ScreenReaderAttached::ScreenReaderAttached(QObject *parent) : QObject(parent) {}

ScreenReaderAttached::~ScreenReaderAttached()
{
    // The item is gone by now, and its guard with it.
    coverList().removeAll(nullptr);
}

void ScreenReaderAttached::setCovers(bool covers)
{
    if (m_covers == covers)
        return;
    m_covers = covers;
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (item) {
        ::coverList().removeAll(item);
        ::coverList().removeAll(nullptr);
        if (covers)
            ::coverList().append(item);
    }
    emit coversChanged();
}

void ScreenReaderAttached::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    treeChanged();
    emit hiddenChanged();
}

// The item's children come and go for readers.
void ScreenReaderAttached::treeChanged()
{
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (!item || !QAccessible::isActive() || !QQuickItemPrivate::get(item)->isAccessible)
        return;
    QAccessibleEvent event(item, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

ScreenReaderAttached *ScreenReader::qmlAttachedProperties(QObject *object)
{
    return new ScreenReaderAttached(object);
}
