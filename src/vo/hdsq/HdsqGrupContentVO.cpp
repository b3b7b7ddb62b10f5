#include "vo/hdsq/HdsqGrupContentVO.h"

#include "tools/UriCodec.h"
#include "vo/BaseVO.h"

void HdsqGrupContentVO::copyValue(const QJsonObject &source)
{
    // pics and picsList are not plain fields: the common walk leaves them.
    BaseVO::copyFields(this, source);
    // Free texts come back URI-encoded, as the app sent them; a text whose
    // escapes do not decode keeps its raw form. Only texts of this reply.
    for (const char *key : {"title", "postContent", "postUserName", "replyUserName", "content"}) {
        if (source.contains(QLatin1String(key)))
            setProperty(key, zv::UriCodec::decodeURI(property(key).toString()));
    }
    const auto pics = source.constFind(QLatin1String("pics"));
    if (pics == source.constEnd())
        return;
    const QStringList paths = TextList::textsOf(pics.value());
    setPics(paths);
    auto list = zv::makeRecord<TextList>();
    list->setTexts(paths);
    setPicsList(list);
}
