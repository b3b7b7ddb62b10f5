// Every command's reply handling: the body's result (the envelope's
// "result", or a bare array) through each command's parse step, whatever
// command the reply came for, with the properties the steps promise.
#include "FuzzSupport.h"
#include "commands/GetCglxLineCommand.h"
#include "commands/xxd/XxdGetQuestionsListCommand.h"
#include "commands/xxd/XxdGetRankListCommand.h"
#include "commands/xxd/XxdGetStudyListCommand.h"
#include "commands/xxd/XxdGetUserdTimeListCommand.h"
#include "commands/xbyx/GetXbyxTaskListByTypeCommand.h"
#include "commands/xbyx/GetXbyxTypeCommand.h"
#include "commands/xbyx/ShowXbyxMapIconCommand.h"
#include "vo/GameTaskVO.h"
#include "vo/RecordList.h"
#include "vo/xxd/XxdQuestionVO.h"
#include "vo/xxd/XxdRankVO.h"
#include "commands/GetFloorInfoCommand.h"
#include "commands/GetYycxListCommand.h"
#include "commands/yycx/YycxCommands.h"
#include "vo/YycxChangCiVO.h"
#include "vo/YycxVO.h"
#include "commands/GetSaveRoutsCommand.h"
#include "commands/GetSystemsCommand.h"
#include "commands/SearchKeywordCommand.h"
#include "commands/ShowAreaInfoCommand.h"
#include "commands/ShowMapPathPointCommand.h"
#include "commands/ShowPathCommand.h"
#include "commands/xtgl/UserLoginCommand.h"
#include "commands/xtgl/XtglGetMyGameCommand.h"
#include "commands/xtgl/XtglGetMyQuestionCommand.h"
#include "tools/InstanceManager.h"
#include "tools/UserCentre.h"
#include "vo/RecordList.h"
#include "vo/RoutsVO.h"
#include "vo/CglxLineVO.h"
#include "vo/PathPointVO.h"
#include "vo/PointDetail.h"
#include "vo/PointVO.h"
#include "vo/SearchItemVO.h"
#include "vo/UserVO.h"
#include "commands/jp/JpListCommand.h"
#include "vo/JpListVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <cmath>

// Parses each input once and hands the same result value to one parse step after another, so a
// step also meets shapes meant for other commands. The helpers group the steps that need several
// checks; the entry point calls the rest itself. A failed check aborts the process, so later steps
// do not run for that input. Steps that write shared state, the route cache and the user centre's
// lists, empty it again before they return, and the deferred deletes run last.
ZV_FUZZ_START_APPLICATION

namespace {

using zvfuzz::check;

void routeSteps(const QJsonValue &result)
{
    const ShowPathCommand::Route route = ShowPathCommand::routeOf(result);
    for (auto it = route.cache.cbegin(); it != route.cache.cend(); ++it) {
        // The cache is keyed by floor, and each value holds that floor's vertices.
        check(it.key() >= 1 && it.key() <= 5, "a route vertex on a floor other than 1 to 5");
        for (const QPointF &p : it.value())
            check(std::isfinite(p.x()) && std::isfinite(p.y()), "a route vertex is not finite");
    }
    // Both ends exist exactly when there is at least one vertex: an empty cache with a begin
    // fails, and so does a filled cache with only one of the two ends.
    check(bool(route.begin) == !route.cache.isEmpty() && bool(route.end) == bool(route.begin),
          "a route's ends do not match its vertices");
    // The checks above read the route that routeOf returned; this runs the storing path over the
    // same result, where finishing without a crash is all that is tested.
    ShowPathCommand::fillCache(result);
    // Empties the cache again, so that each input ends with what it began
    // with (libFuzzer looks for leaks in any input that does not).
    ShowPathCommand::fillCache(QJsonValue());
}

void pointSteps(const QJsonValue &result)
{
    const QList<std::shared_ptr<PointVO>> points = GetFloorInfoCommand::buildPoints(result);
    for (const auto &point : points)
        check(bool(point), "a floor's point list holds no record");
    // The point reader makes what copyValue makes of each object.
    for (const QJsonValue item : result.toArray()) {
        // An element that is no object becomes an empty one here, so the two readers are also
        // compared on input without any fields.
        const QJsonObject source = item.toObject();
        PointVO copied;
        copied.copyValue(source);
        const auto read = PointVO::fromReply(source);
        // Starts at 0, so the properties inherited from QObject are compared too.
        for (int i = 0; i < PointVO::staticMetaObject.propertyCount(); ++i) {
            const QMetaProperty property = PointVO::staticMetaObject.property(i);
            const QVariant want = property.read(&copied);
            const QVariant got = property.read(read.get());
            // NaN never equals itself, so two readers that both yield NaN would count as
            // disagreeing without this case.
            const bool bothNaN = want.typeId() == QMetaType::Double && std::isnan(want.toDouble())
                                 && std::isnan(got.toDouble());
            // A null QString equals an empty one, so equality alone would miss a reader that turns
            // null into "". Null state and text must both match.
            const bool same = want.typeId() == QMetaType::QString
                                  ? got.toString().isNull() == want.toString().isNull() && got == want
                                  : got == want;
            check(bothNaN || same, "the point reader and copyValue disagree", property.name());
        }
    }
    // A point's detail, read as each point type reads it.
    for (int type : {0, 1, 2, 3, 8, 5}) {
        // A new record for each type, so that nothing a previous round set can carry over into the
        // next detail.
        auto point = zv::makeRecord<PointVO>();
        point->setType(type);
        const PointDetail detail = PointDetail::fromReply(point, result, QStringLiteral("http://127.0.0.1:8080"));
        check(detail.pointType == type, "a detail names another point type");
    }
}

void userCentreSteps(const QJsonValue &result)
{
    for (const auto &route : GetSaveRoutsCommand::routesOf(result))
        check(route && route->id() == -2 && route->list(), "a saved route is no custom route");
    // Only the upper bound is checked; a result with no usable rows may give an empty list.
    check(XtglGetMyContentCommand::contentOf(result)->count() <= zv::userCentre::MAX_ROWS, "a list past its bound");
    // Stores into the shared instance manager, which is why the check below reads from there and
    // why it has to come before the lists are cleared.
    XtglGetMyGameCommand::storeResults(result);
    const IM *im = IM::self();
    check(im->xtglGameList() && im->xtglGameTypeList() && im->xtglGameNum() >= 0, "game results without their lists");
    // The text is dropped; the call only has to get through whatever shape the result has.
    XtglGetMyGameCommand::durationText(result);
    // Back to empty lists, so that each input ends as it began.
    zv::userCentre::clearLists();
}

void bookingSteps(const QJsonValue &result)
{
    for (int kind : {0, 1, 2}) {
        const auto records = GetYycxListCommand::recordsOf(result, kind);
        check(records.size() <= GetYycxListCommand::MAX_ROWS, "a booking list past its bound");
        // The indent is 19 spaces and is required even when the item brought no text, so an empty
        // introduction fails.
        for (const auto &record : records)
            check(record->aType() == kind && record->introduction().startsWith(QString(19, QLatin1Char(' '))),
                  "a booking record without its kind or its indent");
    }
    check(GetYycxChangCiCommand::sessionsOf(result).size() <= GetYycxChangCiCommand::MAX_ROWS, "sessions past their bound");
    check(ShowYycxMapCommand::bubblesOf(result).size() <= ShowYycxMapCommand::MAX_ROWS, "bubbles past their bound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument doc = QJsonDocument::fromJson(zvfuzz::bytesOf(data, size));
    // Malformed input reaches no parse step, but still ends with the deferred deletes like any
    // other.
    if (doc.isNull()) {
        zvfuzz::endInput();
        return 0;
    }
    // {"result":[1]} and [1] both hand on [1]. An object without the key gives an undefined value,
    // which the steps must accept as well.
    const QJsonValue result = doc.isObject() ? doc.object().value(QStringLiteral("result")) : QJsonValue(doc.array());

    pointSteps(result);
    routeSteps(result);
    for (const auto &line : GetCglxLineCommand::recommendedLines(result))
        check(bool(line), "a recommended route is no record");
    // Must yield a record for any result, even one that holds no route at all.
    check(bool(GetCglxLineCommand::praisedLine(result)), "the most praised route is no record");
    for (const QString &type :
         {SearchKeywordEvent::SEARCH_KEYWORD, SearchKeywordEvent::SHOW_GGSS_LIST, SearchKeywordEvent::SHOW_YHSS_LIST})
        for (const auto &hit : SearchKeywordCommand::hitsOf(type, result))
            check(bool(hit), "a search hit is no record");
    // This step and the next two have no property to check; their return values are dropped, and
    // they only have to finish.
    ShowAreaInfoCommand::tipOf(result);
    ShowMapPathPointCommand::positionOf(result);
    UserLoginCommand::userOf(result);
    userCentreSteps(result);
    XxdGetStudyListCommand::sheetsOf(result);
    {
        // The time list is matched against questions read from the same result, so the questions
        // are collected first. When there are none, entriesOf gets an empty list.
        auto questions = RecordList::make();
        for (const auto &q : XxdGetQuestionsListCommand::questionsOf(result)) {
            check(q->answersList() != nullptr, "a question without its option list");
            questions->append(q);
        }
        XxdGetUserdTimeListCommand::entriesOf(questions.get(), result);
    }
    {
        // Places count up from 1 in row order without ties or gaps: three rows must be ranked 1,
        // 2, 3, whatever ranking the reply claimed.
        int place = 0;
        for (const auto &row : XxdGetRankListCommand::rowsOf(result))
            check(row->ranking() == ++place, "a ranking row out of its place");
    }
    GetSystemsCommand::basesOf(result);
    bookingSteps(result);
    BaseVO::toInt(result); // the praise count
    // The hunt: every identifier that goes into a later path is an integer.
    for (const QJsonValue &theme : GetXbyxTypeCommand::themesOf(result))
        check(XbyxCommand::idOf(theme.toObject().value(QStringLiteral("id"))).has_value(), "a theme without an id");
    GetXbyxTaskListByTypeCommand::tasksOf(result);
    for (const auto &target : ShowXbyxMapIconCommand::targetsOf(result))
        check(target->type() == 3, "a hunt target that is not of type 3");
    // Each source is bounded by its own list: an exhibit sent 3 pics and 5 image entries may show
    // at most 3 pictures when read as Pics, and at most 5 when read as Image.
    for (auto from : {JpListCommand::Pictures::Pics, JpListCommand::Pictures::Image}) {
        const auto exhibits = JpListCommand::exhibitsOf(result, from);
        check(static_cast<qsizetype>(exhibits.size()) <= JpListCommand::MAX_EXHIBITS, "an exhibit list past its bound");
        for (const auto &exhibit : exhibits)
            check(exhibit && exhibit->picList().size() <= (from == JpListCommand::Pictures::Pics ? exhibit->pics().size()
                                                                                               : exhibit->image().size()),
                  "an exhibit shows pictures it was not sent");
    }

    // Comes after the steps' own locals have gone out of scope, so that deletions queued by their
    // release run now and not during the next input.
    zvfuzz::endInput();
    return 0;
}
