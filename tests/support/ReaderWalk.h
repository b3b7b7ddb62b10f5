#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAccessibleInterface;
class QQuickWindow;

// The app as a screen reader walks it, in process, through
// QAccessibleInterface from the window down.
namespace zvtest {

// Every node reachable from the window, parents before children.
QList<QAccessibleInterface *> readerTree(QQuickWindow *window);

// A node in a line: role, name and state, for failure messages.
QString describeNode(QAccessibleInterface *node);

// Whether a node is on the screen for a reader: neither invisible nor
// offscreen.
bool isShowing(QAccessibleInterface *node);

// What a screen reader finds wrong on the screen as it stands; empty when
// nothing:
// - a pressable node that shows without a name or without a press action
//   that does something;
// - a visible, uncovered text with letters or digits that no node reads
//   (the text's own node, or a node holding it, by name or description);
// - a showing node whose extents are not its item's place on the screen;
// - two different showing controls with the same name;
// - any of the secrets in any node's name, description, value or text.
QStringList readerProblems(QQuickWindow *window, const QStringList &secrets = {});

} // namespace zvtest
