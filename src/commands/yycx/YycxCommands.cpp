/*
 * Serves the booking screens: lists of bookable items or the user's bookings, sessions of a day,
 * booking, cancelling, and the map's bubbles. Each execute checks its preconditions and keeps in
 * members what the reply will need; the matching reply handler parses the rows and passes them on.
 * Sessions, booking and cancelling answer through the handler carried by the event, whereas the
 * lists, the bubbles and the person types are announced by a new event.
 */
#include "commands/yycx/YycxCommands.h"

#include "commands/GetYycxListCommand.h"
#include "controll/GlobalController.h"
#include "tools/Booking.h"
#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/RecordList.h"
#include "vo/UserVO.h"
#include "vo/YycxChangCiVO.h"
#include "vo/YycxVO.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The objects of a reply array, at most max of them.
QList<QJsonObject> objectsOf(const QJsonValue &value, qsizetype max)
{
    QList<QJsonObject> out;
    const QJsonArray rows = zv::userCentre::rowsOf(value);
    for (const QJsonValue &row : rows) {
        if (out.size() >= max)
            break;
        out.append(row.toObject());
    }
    return out;
}

} // namespace

// --- The booking list

void GetYycxListCommand::execute(BusEvent &event)
{
    IM *im = IM::self();
    // Kept for the reply, because the shared type may have changed by then and recordsOf must
    // parse by the kind that was requested.
    m_kind = im->curYycxType();
    if (m_kind == YycxVO::BOOKING) {
        const std::shared_ptr<UserVO> user = bindToUser();
        if (!user) {
            finish();
            return;
        }
        url = QStringLiteral("book/%1/bookList").arg(user->uid());
    } else {
        // This path is written out in full, so the prefix is emptied to keep it from being put in
        // front.
        preUrl = QString();
        url = QStringLiteral("/museum/web/book/films/findFilmList");
        urlVar.set(QStringLiteral("type"), m_kind);
        urlVar.set(QStringLiteral("currentpage"), 1);
        // One page is requested, as large as the number of rows recordsOf accepts.
        urlVar.set(QStringLiteral("pagesize"), int(MAX_ROWS));
        urlVar.set(QStringLiteral("date"), zv::booking::dayText(im->yycx_date().date(), false));
    }
    ServiceCommand::execute(event);
}

QList<std::shared_ptr<YycxVO>> GetYycxListCommand::recordsOf(const QJsonValue &result, int kind)
{
    // The two requests answer in different shapes: bookings are the result itself, the other kinds
    // lie under its "data".
    const QJsonValue rows = kind == YycxVO::BOOKING ? result : result.toObject().value(QStringLiteral("data"));
    QList<std::shared_ptr<YycxVO>> records;
    for (const QJsonObject &object : objectsOf(rows, MAX_ROWS)) {
        auto record = zv::makeRecord<YycxVO>();
        record->copyValue(object);
        if (object.contains(QStringLiteral("contents")))
            record->setIntroduction(BaseVO::toText(object.value(QStringLiteral("contents"))));
        if (object.contains(QStringLiteral("image")))
            record->setTitlePic(BaseVO::toText(object.value(QStringLiteral("image"))));
        // Checked after "image", so the icon wins when both are present: image "a.png" with icon
        // "b.png" leaves "b.png" as the title picture.
        if (object.contains(QStringLiteral("icon")))
            record->setTitlePic(BaseVO::toText(object.value(QStringLiteral("icon"))));
        if (object.contains(QStringLiteral("title")))
            record->setName(BaseVO::toText(object.value(QStringLiteral("title"))));
        // Must follow the "contents" step, which would overwrite the indent. The 19 spaces go in
        // front of an empty text too, and "abc" becomes 22 characters long.
        record->setIntroduction(QString(19, QLatin1Char(' ')) + record->introduction());
        // The kind comes from the request, not the row; storeList relies on it when it compares a
        // record with the waiting bubble.
        record->setAType(kind);
        records.append(std::move(record));
    }
    return records;
}

void GetYycxListCommand::storeList(const QJsonValue &result, int kind)
{
    IM *im = IM::self();
    const QList<std::shared_ptr<YycxVO>> records = recordsOf(result, kind);
    for (const auto &record : records) {
        // A tapped bubble waits for its film or activity: same id and kind,
        // so that a booking's id never opens a film.
        const auto waiting = im->curMapClicYycxVO();
        // The waiting record is read anew on each turn and cleared on a match, so the first
        // matching record becomes the open one and later ones are not compared with it.
        if (waiting && waiting->id() == record->id() && waiting->aType() == record->aType()) {
            im->setCurMapClicYycxVO(nullptr);
            im->setCurYycxVO(record);
        }
    }
    // The list is replaced even when it is empty, and before the event, so listeners do not see
    // the previous list.
    im->setCurYycxListArr(RecordList::of(std::vector<std::shared_ptr<YycxVO>>(records.begin(), records.end())));
    BusEvent ok(GlobalController::GET_YYCX_LSIT_OK);
    ok.dispatch();
}

void GetYycxListCommand::loadCompleteHandler(const QJsonValue &result)
{
    storeList(result, m_kind);
}

// --- Cancel

void YycxCancelBookCommand::execute(YycxCancelBookEvent &event)
{
    const std::shared_ptr<UserVO> user = bindToUser();
    if (!user) {
        finish();
        return;
    }
    // Copied into the command because the event lives on the sender's stack and may be gone when
    // the reply comes.
    m_handler = event.handlerFun;
    method = Method::Post;
    url = QStringLiteral("book/%1/cancel").arg(event.bookId);
    urlVar.set(QStringLiteral("userId"), user->uid());
    ServiceCommand::execute(event);
}

void YycxCancelBookCommand::loadCompleteHandler(const QJsonValue &)
{
    m_handler();
}

// --- Sessions

void GetYycxChangCiCommand::execute(GetYycxChangCiEvent &event)
{
    IM *im = IM::self();
    const std::shared_ptr<YycxVO> record = im->curYycxVO();
    // The request takes its id and type from the open record, so without one nothing is sent and
    // the handler is not called.
    if (!record) {
        finish();
        return;
    }
    m_handler = event.handler;
    preUrl = QString();
    url = QStringLiteral("/museum/web/book/findFilmPoByDate");
    urlVar.set(QStringLiteral("id"), record->id());
    urlVar.set(QStringLiteral("type"), record->aType());
    urlVar.set(QStringLiteral("date"), zv::booking::dayText(im->yycx_date().date(), false));
    ServiceCommand::execute(event);
}

GetYycxChangCiEvent::Sessions GetYycxChangCiCommand::sessionsOf(const QJsonValue &result)
{
    GetYycxChangCiEvent::Sessions sessions;
    for (const QJsonObject &object : objectsOf(result, MAX_ROWS)) {
        auto session = zv::makeRecord<YycxChangCiVO>();
        session->copyValue(object);
        // A session that does not mention "isGroup" counts as 1. When the key is present, even
        // with 0, the value read by copyValue stands.
        if (!object.contains(QStringLiteral("isGroup")))
            session->setIsGroup(1);
        sessions.append(std::move(session));
    }
    return sessions;
}

void GetYycxChangCiCommand::loadCompleteHandler(const QJsonValue &result)
{
    m_handler(sessionsOf(result));
}

// --- Preorder

void PreorderCommand::execute(PreorderEvent &event)
{
    const std::shared_ptr<UserVO> user = bindToUser();
    // All four are needed to fill the parameters below. If one is missing, nothing is sent and the
    // handler is not called.
    if (!user || !event.record || !event.session || !event.day.isValid()) {
        finish();
        return;
    }
    m_handler = event.handlerFun;
    method = Method::Post;
    url = QStringLiteral("book/preorder");
    urlVar.set(QStringLiteral("scheduleId"), event.session->id());
    urlVar.set(QStringLiteral("type"), event.record->aType());
    urlVar.set(QStringLiteral("userId"), user->uid());
    urlVar.set(QStringLiteral("num"), event.num);
    // The day comes from the event, not from the shared yycx_date that the list and session
    // requests use.
    urlVar.set(QStringLiteral("date"), zv::booking::dayText(event.day, true));
    ServiceCommand::execute(event);
}

void PreorderCommand::loadCompleteHandler(const QJsonValue &result)
{
    // The result is passed on as text without being judged here; telling the codes apart is left
    // to the handler.
    m_handler(BaseVO::toText(result));
}

// --- Map bubbles

void ShowYycxMapCommand::execute(ShowYycxMapEvent &event)
{
    // Remembered so that the reply can be compared with the floor shown when it arrives.
    m_floor = event.floor;
    url = QStringLiteral("book/%1/mapDisplay").arg(m_floor);
    ServiceCommand::execute(event);
}

ShowYycxMapEvent::Records ShowYycxMapCommand::bubblesOf(const QJsonValue &result)
{
    ShowYycxMapEvent::Records records;
    for (const QJsonObject &object : objectsOf(result, MAX_ROWS)) {
        auto record = zv::makeRecord<YycxVO>();
        record->copyValue(object);
        // Replaces the id that copyValue may have read: a row with id 7, cId 42 and type 2 becomes
        // a record with id 42 and aType 2.
        record->setId(BaseVO::toInt(object.value(QStringLiteral("cId"))));
        record->setAType(BaseVO::toInt(object.value(QStringLiteral("type"))));
        records.append(std::move(record));
    }
    return records;
}

void ShowYycxMapCommand::loadCompleteHandler(const QJsonValue &result)
{
    // If floor 2 was requested and floor 3 is shown by now, the bubbles are dropped and no event
    // is sent.
    if (m_floor != IM::self()->curShowFloorCode())
        return;
    ShowYycxMapEvent ok(ShowYycxMapEvent::SHOW_YYCX_MAP_OK_EVENT, m_floor, bubblesOf(result));
    ok.dispatch();
}

// --- Person types

void YycxGetPersonTypesCommand::execute(BusEvent &event)
{
    url = QStringLiteral("book/persontypes");
    ServiceCommand::execute(event);
}

// The result is ignored; the event says only that an answer came.
void YycxGetPersonTypesCommand::loadCompleteHandler(const QJsonValue &)
{
    BusEvent ok(GlobalController::YYCX_GET_PERSON_TYPES_OK);
    ok.dispatch();
}
