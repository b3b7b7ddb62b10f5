#pragma once

#include "controll/Handler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class AlertQueue;

// One message for the visitor. Kind 0 informs (one closing button); kind 1
// asks for confirmation: confirm runs the close handler and closes, cancel
// only closes. The text is plain and keeps its line breaks; the alignment is
// "left" or "center". A text longer than MAX_TEXT_CHARS is cut there and ends
// in "…", so that no message (a server's included) can freeze the layout.
class AlertMessage : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MAX_TEXT_CHARS = 2000;
    // The text as a pop-up shows it: at most MAX_TEXT_CHARS, never cut inside
    // a surrogate pair, then "…".
    static QString boundedText(const QString &text);

    QString text() const { return m_text; }
    QString alertTextAlign() const { return m_align; }
    int alertType() const { return m_kind; }
    bool isClosed() const { return m_closed; }

    void confirm();
    void cancel();

Q_SIGNALS:
    void closed();

private:
    friend class AlertQueue;
    AlertMessage(const QString &text, int kind, Handler<> closeHandler, const QString &align, QObject *parent);

    QString m_text;
    QString m_align;
    int m_kind = 0;
    Handler<> m_closeHandler;
    bool m_closed = false;
};

// The messages open now, oldest first: each show opens a new one over the
// others. Commands and views open messages here; the view layer shows them.
class AlertQueue : public QObject
{
    Q_OBJECT
public:
    static AlertQueue &instance();

    static AlertMessage *show(const QString &text, int kind = 0, Handler<> closeHandler = {},
                              const QString &align = QStringLiteral("center"));

    QList<AlertMessage *> messages() const;
    // Closes every message at once (tests start each case with none).
    void clear();

Q_SIGNALS:
    void shown(AlertMessage *message);

private:
    friend class AlertMessage;
    void remove(AlertMessage *message);
    QList<QPointer<AlertMessage>> m_messages;
};
