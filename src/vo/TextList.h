#pragma once

#include "vo/Record.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

// An observable list of texts (a post's picture paths, say), shared like a
// record: QML binds a Repeater to texts, C++ replaces them as a whole.
class TextList : public Record
{
    Q_OBJECT
    ZV_FIELD(QStringList, texts, setTexts)
    Q_PROPERTY(int count READ count NOTIFY textsChanged)
public:
    explicit TextList(QObject *parent = nullptr) : Record(parent) {}
    int count() const { return int(m_texts.size()); }

    // The texts of a reply's array, in order; what is not text is left out.
    static QStringList textsOf(const QJsonValue &value)
    {
        QStringList out;
        for (const QJsonValue &item : value.toArray()) {
            if (item.isString())
                out.append(item.toString());
        }
        return out;
    }
};
