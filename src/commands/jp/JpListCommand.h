#pragma once

#include "commands/ServiceCommand.h"

#include <memory>
#include <vector>

class JpListVO;

// Base of the two requests that fill curJpList: the exhibits of a featured
// group and the portraits of a specimen. curJpList is none while the request
// is under way; the answer's array becomes a new list in reply order.
class JpListCommand : public ServiceCommand
{
    Q_OBJECT
public:
    // An outside list is cut at this length.
    static constexpr qsizetype MAX_EXHIBITS = 500;

    // The records of a reply's array: each object copied by copyValue, its
    // picList over pics (exhibits) or image (portraits). Anything that is not
    // an array gives none; elements that are not objects are left out.
    enum class Pictures { Pics, Image };
    static std::vector<std::shared_ptr<JpListVO>> exhibitsOf(const QJsonValue &result, Pictures from);

protected:
    // Empties curJpList and sends GET path under the default prefix.
    void send(BusEvent &event, const QString &path);
    void fill(const QJsonValue &result, Pictures from);
};
