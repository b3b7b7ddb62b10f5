// The event type -> command table. Each feature adds its rows here, in the
// order of the table; a type is registered once.
#include "controll/GlobalController.h"

#include "commands/GetSystemsCommand.h"
#include "commands/ShowAreaInfoCommand.h"
#include "commands/ShowMapPathPointCommand.h"
#include "commands/ShowPathCommand.h"
#include "controll/event/ShowAreaInfoEvent.h"
#include "controll/event/ShowMapPathPointEvent.h"
#include "controll/event/ShowPathEvent.h"
#include "commands/GetFloorInfoCommand.h"
#include "controll/event/GetFloorInfoEvent.h"
#include "commands/GetPointInfosCommand.h"
#include "commands/PraiseCommand.h"
#include "controll/event/GetPointInfosEvent.h"
#include "controll/event/PraiseEvent.h"
#include "commands/AddImageCommand.h"
#include "commands/xtgl/ChangePswCommand.h"
#include "commands/xtgl/UserLoginCommand.h"
#include "commands/xtgl/UserRegCommand.h"
#include "controll/event/AddImageEvent.h"
#include "controll/event/xtgl/ChangePswEvent.h"
#include "controll/event/xtgl/UserLoginEvent.h"
#include "controll/event/xtgl/UserRegEvent.h"
#include "commands/GetCglxLineCommand.h"
#include "commands/SearchKeywordCommand.h"
#include "controll/event/GetCglxLineEvent.h"
#include "controll/event/SearchKeywordEvent.h"
#include "commands/DelRouteLineCommand.h"
#include "commands/GetSaveRoutsCommand.h"
#include "commands/GetYycxListCommand.h"
#include "commands/SaveRouteCommand.h"
#include "commands/xtgl/DelPostAndReplyCommand.h"
#include "commands/xtgl/UserTourManagerCommand.h"
#include "commands/xtgl/XtglGetMyGameCommand.h"
#include "commands/xtgl/XtglGetMyQuestionCommand.h"
#include "controll/event/DelRouteLineEvent.h"
#include "controll/event/GetSaveRoutsEvent.h"
#include "controll/event/SaveRouteEvent.h"
#include "controll/event/xtgl/DelPostAndReplyEvent.h"
#include "controll/event/xtgl/UserTourManagerEvent.h"
#include "commands/xxd/XxdAllQuestionsFinishedCommand.h"
#include "commands/xxd/XxdGetQuestionsListCommand.h"
#include "commands/xxd/XxdGetRankListCommand.h"
#include "commands/xxd/XxdGetStudyListCommand.h"
#include "commands/xxd/XxdGetUserdTimeListCommand.h"
#include "commands/xxd/XxdSubmitAnswerCommand.h"
#include "controll/event/xxd/XxdSubmitAnswerEvent.h"
#include "commands/hdsq/GetGroupContentListCommand.h"
#include "commands/hdsq/GetGroupListCommand.h"
#include "commands/hdsq/GetHdsqZhuanJiaSubjectsCommand.h"
#include "controll/event/hdsq/GetGroupContentListEvent.h"
#include "controll/event/hdsq/GetGroupListEvent.h"
#include "controll/event/hdsq/GetZhuanJiaListBySubjectEvent.h"
#include "commands/hdsq/GroupContentReplyCommand.h"
#include "commands/hdsq/HdsqReplyCommand.h"
#include "controll/event/hdsq/GroupContentReplyEvent.h"
#include "controll/event/hdsq/HdsqReplyEvent.h"
#include "commands/hdsq/AddOrexitGroupCommand.h"
#include "commands/hdsq/GroupCheckCommand.h"
#include "controll/event/hdsq/AddOrExitGroupEvent.h"
#include "controll/event/hdsq/GroupCheckEvent.h"
#include "commands/xbyx/BeginGameCommand.h"
#include "commands/xbyx/CheckGameCommand.h"
#include "commands/xbyx/GetXbyxTaskListByTypeCommand.h"
#include "commands/xbyx/GetXbyxTypeCommand.h"
#include "commands/xbyx/ShowXbyxMapIconCommand.h"
#include "commands/jp/GetBiaoBengXieZhengCommand.h"
#include "commands/jp/GetJPGroupListCommand.h"
#include "commands/yycx/YycxCommands.h"
#include "controll/event/yycx/YycxEvents.h"
#include "commands/YhssCommands.h"
#include "controll/event/YhssEvents.h"

namespace {

// Builds one table row: the type text and a function that makes a new C. The lambda captures
// nothing, because C is fixed by the template argument. C must derive publicly from Command and be
// constructible without arguments. A command that needs a setting therefore supplies it in its own
// default constructor, as XtglGetMyQuestionCommand does with its path. An abstract base such as
// XtglGetMyContentCommand cannot be used for a row and fails to compile.
template <typename C>
CommandRow row(const QString &type)
{
    // The cast gives every lambda the same return type, Command *, whatever C is. Each call makes
    // a fresh object, and that matters: commands keep the state of one request in members, such as
    // m_question in XxdSubmitAnswerCommand or m_handler in PreorderCommand, so two requests
    // sharing an object would overwrite each other's data. The pointer comes from a plain new and
    // is not kept here, so its lifetime is not managed by the table.
    return {type, [] { return static_cast<Command *>(new C); }};
}

} // namespace

// Links each event type to the command that handles it. To add a command, include its header and
// the header of its event class, then add a row. The compiler checks that C is a Command, but not
// that the type text belongs to the event class C expects, so a command made with CommandFor must
// be listed under the types of that same event class. Several types may share one command:
// GetPointInfosCommand has two rows and GetGroupContentListCommand four. Constants without a class
// name in front are GlobalController's own or inherited.
const std::vector<CommandRow> &GlobalController::commandTable()
{
    // Built at the first call and kept until the program ends; the language guarantees that this
    // happens once, even with calls from several threads. Building it creates no command, since a
    // row holds only the function that would. Type constants that need run-time initialization
    // must be ready by that first call, because their texts are copied into the rows then. A
    // vector accepts equal types without complaint, so keeping each type unique is up to whoever
    // adds a row.
    static const std::vector<CommandRow> table = {
        row<GetSystemsCommand>(GET_SYSTEMS),
        row<GetFloorInfoCommand>(GetFloorInfoEvent::GET_FLOOR_INFO),
        row<GetPointInfosCommand>(GetPointInfosEvent::GET_POINT_INFOS_EVENT),
        row<GetPointInfosCommand>(GetPointInfosEvent::GET_YHSS_SEARCH_BACK),
        row<SearchKeywordCommand>(SearchKeywordEvent::SEARCH_KEYWORD),
        row<SearchKeywordCommand>(SearchKeywordEvent::SHOW_GGSS_LIST),
        row<SearchKeywordCommand>(SearchKeywordEvent::SHOW_YHSS_LIST),
        row<GetCglxLineCommand>(GetCglxLineEvent::GET_ALL_LINE),
        row<GetCglxLineCommand>(GetCglxLineEvent::GET_PARISE_LINE),
        row<ShowPathCommand>(ShowPathEvent::SHOW_PATH),
        row<PraiseCommand>(PraiseEvent::PRAISE_EVENT),
        row<UserRegCommand>(UserRegEvent::USER_REG_EVENT),
        row<UserLoginCommand>(UserLoginEvent::USER_LOGIN_EVENT),
        row<AddImageCommand>(AddImageEvent::ADD_IMAGE_EVENT),
        row<ChangePswCommand>(ChangePswEvent::CHANGE_PSW_EVENT),
        row<ShowMapPathPointCommand>(ShowMapPathPointEvent::SHOW_MAP_PATH_POINT),
        row<ShowAreaInfoCommand>(ShowAreaInfoEvent::SHOW_AREA_INFO_EVENT),
        row<SaveRouteCommand>(SaveRouteEvent::SAVE_ROUTE_EVENT),
        row<GetSaveRoutsCommand>(GetSaveRoutsEvent::GET_SAVE_ROUTS_EVENT),
        row<DelRouteLineCommand>(DelRouteLineEvent::DEL_ROUTE_LINE_EVENT),
        row<UserTourManagerCommand>(UserTourManagerEvent::USER_TOUR_MANAGER),
        row<XtglGetMyQuestionCommand>(XTGL_GET_MY_QUESTION),
        row<XtglGetMyPinLunCommand>(XTGL_GET_MY_PINLUN),
        row<XtglGetMyGameCommand>(XTGL_GET_MY_GAME),
        row<DelPostAndReplyCommand>(DelPostAndReplyEvent::DEL_XTGL_POST_EVENT),
        row<DelPostAndReplyCommand>(DelPostAndReplyEvent::DEL_XTGL_REPLY_EVENT),
        row<GetYycxListCommand>(GET_YYCX_LSIT),
        row<XxdGetStudyListCommand>(XXD_GET_STUDY_LIST),
        row<XxdGetQuestionsListCommand>(XXD_GET_QUESTIONS_LIST),
        row<XxdGetUserdTimeListCommand>(XXD_GET_USERD_TIME_LIST),
        row<XxdSubmitAnswerCommand>(XxdSubmitAnswerEvent::XXD_SUBMIT_ANSWER_EVENT),
        row<XxdAllQuestionsFinishedCommand>(XXD_ALL_QUESTIONS_FINISHED),
        row<XxdGetRankListCommand>(XXD_GET_RANK_LSIT),
        row<GetGroupListCommand>(GetGroupListEvent::GET_HDSQ_GROUP_EVENT),
        row<GetGroupContentListCommand>(GetGroupContentListEvent::GET_HDSQ_GROUP_CONTENT_LIST_EVENT),
        row<GetGroupContentListCommand>(GetGroupContentListEvent::GET_HDSQ_HUO_DONG_PAI_CONTENT_LIST_EVENT),
        row<GetGroupContentListCommand>(GetGroupContentListEvent::GET_ZHUAN_JIA_POSTS_EVENT),
        row<GetGroupContentListCommand>(GetGroupContentListEvent::GET_DA_JIA_LAI_TU_CAO_POSTS_EVENT),
        row<GetHdsqZhuanJiaSubjectsCommand>(GET_HDSQ_ZHUANJIA_SUBJEDCTS),
        row<GetZhuanJiaListBySubjectCommand>(GetZhuanJiaListBySubjectEvent::GET_ZHUAN_JIA_LIST_BY_SUBJECT),
        row<GroupContentReplyCommand>(GroupContentReplyEvent::GROUP_CONTENT_REPLY),
        row<HdsqReplyCommand>(HdsqReplyEvent::HDSQ_REPLY_EVENT),
        row<HdsqContentZanCommand>(HDSQ_CONTENT_ZAN),
        row<GroupCheckCommand>(GroupCheckEvent::GROUP_CHECK_EVENT),
        row<AddOrexitGroupCommand>(AddOrExitGroupEvent::ADD_OR_EXIT_GROUP_EVENT),
        row<GetXbyxTypeCommand>(GET_XBYX_TYPE),
        row<GetXbyxTaskListByTypeCommand>(GetXbyxTaskListByTypeEvent::GET_XBYX_TASK_LSIT_BY_TYPE),
        row<BeginGameCommand>(BeginGameEvent::BEGIN_GAME_EVENT),
        row<BeginGameCommand>(BeginGameEvent::BEGIN_GAME_START_EVENT),
        row<ShowXbyxMapIconCommand>(SHOW_XBYX_MAP_ICON),
        row<CheckGameCommand>(CheckGameEvent::CHECK_GAME_EVENT),
        row<GetJPGroupListCommand>(GET_JP_GROUP_LIST),
        row<GetBiaoBengXieZhengCommand>(GetBiaoBengXieZhengEvent::GET_BIAO_BEN_XIE_ZHENG),
        row<YycxGetPersonTypesCommand>(YYCX_GET_PERSON_TYPES),
        row<GetYycxChangCiCommand>(GetYycxChangCiEvent::GET_YYCX_CHANG_CI),
        row<PreorderCommand>(PreorderEvent::PRE_ORDER_EVENT),
        row<ShowYycxMapCommand>(ShowYycxMapEvent::SHOW_YYCX_MAP_EVENT),
        row<YycxCancelBookCommand>(YycxCancelBookEvent::YYCX_CANCEL_BOOK_EVENT),
        row<GetYhssSidCommand>(GET_YHSS_SID),
        row<ShowYhssResultCommand>(ShowYhssResultEvent::SHOW_YHSS_RESULT),
        row<GetYhssPointCommand>(GetYhssPointEvent::GET_YHSS_POINT_EVENT),
    };
    // The table is static, so the reference stays valid after the return and callers need no copy.
    // It is const as well: rows are added in the list above, not while the program runs.
    return table;
}
