/*
 * Creates messages, keeps the open ones in a list and closes them. show() adds a message and
 * announces it; confirm() ends in cancel(), which takes the message off the list, signals closed()
 * and drops it.
 */
#include "tools/AlertQueue.h"

QString AlertMessage::boundedText(const QString &text)
{
    if (text.isNull())
        return QStringLiteral("");
    if (text.size() <= MAX_TEXT_CHARS)
        return text;
    // Counts UTF-16 units: a text of 2001 becomes the first 2000 plus the ellipsis, or 1999 plus
    // it when unit 2000 opens a surrogate pair.
    qsizetype cut = MAX_TEXT_CHARS;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

AlertMessage::AlertMessage(const QString &text, int kind, Handler<> closeHandler, const QString &align,
                           QObject *parent)
    : QObject(parent),
      m_text(boundedText(text)),
      m_align(align == QLatin1String("left") ? QStringLiteral("left") : QStringLiteral("center")),
      m_kind(kind),
      m_closeHandler(std::move(closeHandler))
{
}

void AlertMessage::confirm()
{
    if (m_closed)
        return;
    // The handler runs while the message is still open and listed.
    if (m_kind == 1 && m_closeHandler)
        m_closeHandler();
    cancel();
}

void AlertMessage::cancel()
{
    if (m_closed)
        return;
    // Set first, so a slot that calls back in returns at once. The message leaves the list before
    // closed(), so listeners no longer find it there.
    m_closed = true;
    AlertQueue::instance().remove(this);
    Q_EMIT closed();
    zv::Lifetime::drop(this);
}

AlertQueue &AlertQueue::instance()
{
    static AlertQueue queue;
    return queue;
}

AlertMessage *AlertQueue::show(const QString &text, int kind, Handler<> closeHandler, const QString &align)
{
    AlertQueue &queue = instance();
    auto *message = new AlertMessage(text, kind, std::move(closeHandler), align, &queue);
    queue.m_messages.append(message);
    Q_EMIT queue.shown(message);
    return message;
}

QList<AlertMessage *> AlertQueue::messages() const
{
    QList<AlertMessage *> out;
    for (const auto &message : m_messages)
        if (message)
            out.append(message);
    return out;
}

void AlertQueue::clear()
{
    // cancel() shortens m_messages, so the loop runs over a copy.
    const auto open = messages();
    for (AlertMessage *message : open)
        message->cancel();
}

void AlertQueue::remove(AlertMessage *message)
{
    m_messages.removeAll(message);
}
