/*
 * Compares a window's accessibility tree with what the window draws and lists the mismatches as
 * text. readerProblems() first goes through the nodes from readerTree(), checking each one and
 * indexing nodes by object and controls by name. It then walks the item tree and uses the object
 * index to look for a node, on the item itself or on an ancestor, that accounts for each seen text
 * and tap target.
 */
#include "support/ReaderWalk.h"

#include "view/Accessibility.h"

#include <QAccessible>
#include <QHash>
#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickmousearea_p.h>
#include <QtQuick/private/qquicktext_p.h>

namespace zvtest {

namespace {

const QSet<QAccessible::Role> PRESSABLE = {QAccessible::Button,   QAccessible::PageTab,     QAccessible::Link,
                                           QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::MenuItem};

// Reads whether a signal has a receiver, QML handlers included. The
// protected member is reached through a pointer to QObject's own member,
// so no object is ever cast to a type it is not.
struct SignalPeek : QObject
{
    static constexpr bool (QObject::*connected)(const QMetaMethod &) const = &SignalPeek::isSignalConnected;
};

bool hasHandler(const QObject *object, const char *signature)
{
    // The index is -1 when the object's class has no such signal, which counts as no handler.
    const int index = object->metaObject()->indexOfSignal(signature);
    return index >= 0 && (object->*SignalPeek::connected)(object->metaObject()->method(index));
}

bool isPressable(QAccessibleInterface *node)
{
    // The role alone is enough here. A button whose press does nothing is therefore pressable but
    // fails pressWorks(), and readerProblems() reports exactly that difference.
    if (PRESSABLE.contains(node->role()))
        return true;
    QAccessibleActionInterface *actions = node->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// A press that does something: a QML item's handler, or an interface's own.
bool pressWorks(QAccessibleInterface *node)
{
    // The attached object lists only actions that have a handler, while the action interface may
    // offer a press because of the role alone. So where there is an attached object, its answer is
    // final.
    if (auto *attached = QQuickAccessibleAttached::attachedProperties(node->object())) {
        QStringList available;
        attached->availableActions(&available);
        return available.contains(QAccessibleActionInterface::pressAction());
    }
    QAccessibleActionInterface *actions = node->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

bool isControl(QAccessibleInterface *node)
{
    // Text fields count as controls for the duplicate name check, though they need no press
    // action.
    return isPressable(node) || node->role() == QAccessible::EditableText;
}

QRectF onScreen(const QQuickItem *item)
{
    // Mapping the whole rectangle takes in the scale of the ancestors. The window's offset then
    // gives screen coordinates, the ones node->rect() uses.
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return scene.translated(item->window()->mapToGlobal(QPointF(0, 0)));
}

// Seen by the eye: visible, not faded out, its centre in the window and in
// every clipping ancestor, and not under a cover.
bool isSeen(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    // Unlike visibility, opacity() holds only the item's own value, so a faded ancestor has to be
    // looked for all the way up.
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (qFuzzyIsNull(at->opacity()))
            return false;
    }
    // Only the centre decides: in a window 800 wide, an item 100 wide at x 740 has its centre at
    // 790 and is seen, while at x 760 the centre is 810 and it is not.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), item->window()->size()).contains(centre))
        return false;
    for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
        if (at->clip() && !at->mapRectToScene(QRectF(0, 0, at->width(), at->height())).contains(centre))
            return false;
    }
    return !zv::accessibility::isCovered(item);
}

bool hasWords(const QString &text)
{
    // Text made only of punctuation or symbols, such as "..." or a bullet, has no words and needs
    // no reader.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> *out, int depth)
{
    // The depth limit ends the recursion even if the tree loops back on itself; nodes below it are
    // left out.
    if (!node || depth > 200)
        return;
    out->append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out, depth + 1);
}

void allItems(QQuickItem *item, QList<QQuickItem *> *out)
{
    out->append(item);
    for (QQuickItem *child : item->childItems())
        allItems(child, out);
}

QStringList nodeTexts(QAccessibleInterface *node)
{
    QStringList texts;
    // A secret can leak through any of these channels, so the texts are gathered from the plain
    // properties as well as the text and value interfaces.
    for (QAccessible::Text type : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        texts << node->text(type);
    if (QAccessibleTextInterface *text = node->textInterface()) {
        texts << text->text(0, text->characterCount());
        int start = 0;
        int end = 0;
        texts << text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    }
    if (QAccessibleValueInterface *value = node->valueInterface())
        texts << value->currentValue().toString();
    return texts;
}

} // namespace

QList<QAccessibleInterface *> readerTree(QQuickWindow *window)
{
    QList<QAccessibleInterface *> nodes;
    // The interfaces belong to Qt's accessibility cache, so the list must not outlive the objects
    // behind it. A null root gives an empty list.
    collect(QAccessible::queryAccessibleInterface(window), &nodes, 0);
    return nodes;
}

QString describeNode(QAccessibleInterface *node)
{
    if (!node)
        return QStringLiteral("(null)");
    const QObject *object = node->object();
    QString where;
    if (object)
        where = object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                : object->objectName();
    const QRect r = node->rect();
    // A button called Save might read: [saveButton role 0x2b "Save" at 10,20 80x30].
    return QStringLiteral("[%1 role 0x%2 \"%3\" at %4,%5 %6x%7%8]")
        .arg(where)
        .arg(int(node->role()), 0, 16)
        .arg(node->text(QAccessible::Name))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(isShowing(node) ? QString() : QStringLiteral(" not showing"));
}

bool isShowing(QAccessibleInterface *node)
{
    const QAccessible::State state = node->state();
    return !state.invisible && !state.offscreen;
}

QStringList readerProblems(QQuickWindow *window, const QStringList &secrets)
{
    QStringList problems;
    const QList<QAccessibleInterface *> nodes = readerTree(window);
    QHash<const QObject *, QAccessibleInterface *> byObject;
    QHash<QString, QList<QAccessibleInterface *>> byName;

    for (QAccessibleInterface *node : nodes) {
        if (node->object())
            byObject.insert(node->object(), node);
        // This comes before the test for showing nodes, so a secret in a hidden node is reported
        // too.
        for (const QString &text : nodeTexts(node)) {
            for (const QString &secret : secrets) {
                // Every string contains the empty string, so an empty secret would match all
                // texts.
                if (!secret.isEmpty() && text.contains(secret))
                    problems << QStringLiteral("a secret shows in ") + describeNode(node);
            }
        }
        if (!isShowing(node) || node->role() == QAccessible::Window)
            continue;
        const QString name = node->text(QAccessible::Name).trimmed();
        if (isPressable(node)) {
            if (name.isEmpty())
                problems << QStringLiteral("pressable without a name: ") + describeNode(node);
            if (!pressWorks(node))
                problems << QStringLiteral("pressable without a press action: ") + describeNode(node);
        }
        // The name is already trimmed, so "Save" and "Save " count as the same name. Nameless
        // controls are left out, as they would all be grouped together.
        if (isControl(node) && !name.isEmpty())
            byName[name].append(node);
        // Nodes without an item behind them, and items without an area, have no extents to
        // compare.
        if (auto *item = qobject_cast<QQuickItem *>(node->object()); item && item->width() > 0 && item->height() > 0) {
            const QRectF expected = onScreen(item);
            const QRect actual = node->rect();
            // The node's rectangle is in whole pixels and the item's is not, so rounding must
            // pass: 10 against an expected 10.4 is fine, 12 against 10 is reported.
            if (qAbs(actual.left() - expected.left()) > 1.5 || qAbs(actual.top() - expected.top()) > 1.5
                || qAbs(actual.width() - expected.width()) > 1.5 || qAbs(actual.height() - expected.height()) > 1.5)
                problems << QStringLiteral("extents %1,%2 %3x%4 expected: ")
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(expected.width())
                                .arg(expected.height())
                            + describeNode(node);
        }
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        // One problem is listed per shared name, with all its nodes, rather than one for each
        // pair.
        if (it.value().size() > 1) {
            QStringList all;
            for (QAccessibleInterface *node : it.value())
                all << describeNode(node);
            problems << QStringLiteral("one name for different controls: ") + all.join(QLatin1Char(' '));
        }
    }

    // Every text the eye reads is read by some showing node: its own or
    // one that holds it.
    QList<QQuickItem *> items;
    allItems(window->contentItem(), &items);
    for (QQuickItem *item : std::as_const(items)) {
        auto *text = qobject_cast<QQuickText *>(item);
        if (!text || !isSeen(text))
            continue;
        const QString shown = text->text().trimmed();
        if (!hasWords(shown))
            continue;
        bool read = false;
        // The climb starts at the text itself, so a label "Save" inside a button named "Save
        // changes" counts as read by the button.
        for (QQuickItem *at = text; at && !read; at = at->parentItem()) {
            QAccessibleInterface *node = byObject.value(at);
            read = node && isShowing(node)
                && (node->text(QAccessible::Name).contains(shown)
                    || node->text(QAccessible::Description).contains(shown));
        }
        if (!read)
            problems << QStringLiteral("text read by no node: \"%1\" (%2)")
                            .arg(shown, text->objectName().isEmpty() ? QStringLiteral("unnamed") : text->objectName());
    }

    // Every tap target lies in a showing node that can be pressed.
    for (QQuickItem *item : std::as_const(items)) {
        auto *area = qobject_cast<QQuickMouseArea *>(item);
        if (!area || !area->isEnabled() || !isSeen(area))
            continue;
        // An area with neither handler, such as one that only tracks hovering, is no tap target.
        if (!hasHandler(area, "clicked(QQuickMouseEvent*)") && !hasHandler(area, "pressed(QQuickMouseEvent*)"))
            continue;
        bool pressable = false;
        for (QQuickItem *at = area; at && !pressable; at = at->parentItem()) {
            QAccessibleInterface *node = byObject.value(at);
            // One node must meet all the conditions. A hidden or dead button does not end the
            // climb, since an ancestor further up may still serve.
            pressable = node && isShowing(node) && isPressable(node) && pressWorks(node);
        }
        if (!pressable) {
            QQuickItem *owner = area->parentItem();
            // The message names the area's parent, by object name or else by class.
            problems << QStringLiteral("a tap target without a pressable node, in %1")
                            .arg(owner && !owner->objectName().isEmpty()
                                     ? owner->objectName()
                                     : QString::fromLatin1(owner ? owner->metaObject()->className() : "?"));
        }
    }
    return problems;
}

} // namespace zvtest
