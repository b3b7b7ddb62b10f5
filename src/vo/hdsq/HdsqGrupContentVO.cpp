#include "vo/hdsq/HdsqGrupContentVO.h"

#include "vo/BaseVO.h"

void HdsqGrupContentVO::copyValue(const QJsonObject &source)
{
    // pics and picsList are not plain fields: the common walk leaves them.
    BaseVO::copyFields(this, source);
    const auto pics = source.constFind(QLatin1String("pics"));
    if (pics == source.constEnd())
        return;
    const QStringList paths = TextList::textsOf(pics.value());
    setPics(paths);
    auto list = zv::makeRecord<TextList>();
    list->setTexts(paths);
    setPicsList(list);
}
