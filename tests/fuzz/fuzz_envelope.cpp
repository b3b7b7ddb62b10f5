// The reply envelope: any body through ServiceCommand's envelope handling,
// and a successful result copied into every record type (an object into
// each, an array's objects into each), then every field read back.
#include "BaseVORecords.h"
#include "FuzzSupport.h"
#include "commands/ServiceCommand.h"
#include "commands/hdsq/GroupCheckCommand.h"
#include "tools/AlertQueue.h"
#include "vo/Record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>

ZV_FUZZ_START_APPLICATION

namespace {

template <typename T>
void copyInto(const QJsonObject &source)
{
    const std::shared_ptr<T> record = zv::makeRecord<T>();
    record->copyValue(source);
    const QMetaObject *meta = record->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        meta->property(i).read(record.get());
}

template <typename... T>
void copyIntoEvery(zvfuzz::RecordTypes<T...>, const QJsonObject &source)
{
    (copyInto<T>(source), ...);
}

// A command whose last step fills the records; the body comes in as the
// network's reply would.
class EnvelopeProbe : public ServiceCommand
{
public:
    using ServiceCommand::loadComplete;
    bool succeeded = false;

protected:
    void loadCompleteHandler(const QJsonValue &result) override
    {
        succeeded = true;
        if (result.isObject())
            copyIntoEvery(zvfuzz::BaseVORecords{}, result.toObject());
        for (const QJsonValue &item : result.toArray())
            if (item.isObject())
                copyIntoEvery(zvfuzz::BaseVORecords{}, item.toObject());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto *probe = new EnvelopeProbe; // deletes itself after its last step
    QPointer<EnvelopeProbe> alive(probe);
    probe->loadComplete(zvfuzz::bytesOf(data, size));
    const bool succeeded = alive && alive->succeeded;
    const qsizetype alerts = AlertQueue::instance().messages().size();
    // A success shows nothing; a failure shows one message; no JSON, nothing.
    zvfuzz::check(alerts <= 1 && !(succeeded && alerts == 1), "the envelope showed more than its message");
    AlertQueue::instance().clear();
    zvfuzz::endInput();
    zvfuzz::check(alive.isNull(), "the command outlived its last step");
    // The group check reads the same envelope's code, and only an object's.
    const QByteArray body = zvfuzz::bytesOf(data, size);
    zvfuzz::check(GroupCheckCommand::codeOf(body).has_value() == QJsonDocument::fromJson(body).isObject(),
                  "the group check read a code from what is no envelope");
    return 0;
}
