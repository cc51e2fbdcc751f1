#pragma once
// Resource and command ids of the program, with the framework's own numbers; command
// ids pass through WxCommandId.

#include "platform/ui/CommandIds.h"

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_VellinoTYPE = 129;
inline constexpr int IDR_CARD_VIEWS = 136;
inline constexpr int IDD_ABOUT_NEW = 151;
inline constexpr int IDC_COMPANY_NAME = 1021;
inline constexpr int IDC_SUPPORT_PHONE = 1022;
inline constexpr int IDC_COMPANY_WEBSITE = 1023;
inline constexpr int IDC_COPYRIGHT = 1024;
inline constexpr int IDD_BAND_TABLE = 2000;
inline constexpr int IDD_TABLE_STUCTER = 2001;
inline constexpr int IDD_TABLE_OPER = 2002;
inline constexpr int IDD_FILED_SEL = 2003;
inline constexpr int IDD_DATA_EXPORT = 2069;
inline constexpr int IDD_DOC_CODE = 4033;
inline constexpr int IDC_DOC_CODE = 4035;
inline constexpr int IDD_SQL_CONNECT = 7005;

inline constexpr int AFX_IDS_APP_TITLE = 57344;

inline constexpr int ID_FILE_NEW = WxCommandId(57600);
inline constexpr int ID_FILE_OPEN = WxCommandId(57601);
inline constexpr int ID_FILE_MRU_FILE1 = WxCommandId(57616);
inline constexpr int ID_EDIT_COPY = WxCommandId(57634);
inline constexpr int ID_EDIT_PASTE = WxCommandId(57637);
inline constexpr int ID_APP_ABOUT = WxCommandId(57664);
inline constexpr int ID_APP_EXIT = WxCommandId(57665);

inline constexpr int ID_IMPORT_APPEND = WxCommandId(4036);
inline constexpr int ID_IMPORT_OVERWRITE = WxCommandId(4037);
inline constexpr int ID_CONNECT_ACCESS2003 = WxCommandId(4043);
inline constexpr int ID_CONNECT_ACCESS2007 = WxCommandId(4044);
inline constexpr int ID_ZOOM_IN = WxCommandId(4059);
inline constexpr int ID_ZOOM_OUT = WxCommandId(4060);
inline constexpr int ID_CONNECT_EXCEL2003 = WxCommandId(4065);
inline constexpr int ID_CONNECT_EXCEL2007 = WxCommandId(4066);
inline constexpr int ID_SHOW_RULERS = WxCommandId(4067);
inline constexpr int ID_CONNECT_ODBC = WxCommandId(4068);
inline constexpr int ID_CONNECT_SQLSERVER = WxCommandId(4069);
inline constexpr int ID_NEWDB_ACCESS2007 = WxCommandId(4070);
inline constexpr int ID_NEWDB_ACCESS2003 = WxCommandId(4071);
inline constexpr int ID_CREATE_DATABASE = WxCommandId(4072);
inline constexpr int ID_OBJ_TEXT = WxCommandId(4121);
inline constexpr int ID_SHAPE_OUTLINE_WIDTH = WxCommandId(4143);
inline constexpr int ID_LOAD_SIGNATURE = WxCommandId(4144);
inline constexpr int ID_STAMP_PROPERTIES = WxCommandId(4145);
inline constexpr int ID_DYNTEXT_POSITION = WxCommandId(4146);
inline constexpr int ID_AUTONUM_PROPERTIES = WxCommandId(4151);
inline constexpr int ID_DYNIMAGE_LOOK = WxCommandId(4152);
inline constexpr int ID_LINE_PROPERTIES = WxCommandId(4153);
inline constexpr int ID_RECORD_FIRST = WxCommandId(4164);
inline constexpr int ID_RECORD_PREV = WxCommandId(4165);
inline constexpr int ID_RECORD_NEXT = WxCommandId(4166);
inline constexpr int ID_RECORD_LAST = WxCommandId(4167);
inline constexpr int ID_DYNTEXT_FIELD = WxCommandId(4170);
inline constexpr int ID_DYNIMAGE_FIELD = WxCommandId(4171);
inline constexpr int ID_MAGNET_ENCODING = WxCommandId(4177);
inline constexpr int ID_RECORD_DELETE = WxCommandId(4187);
inline constexpr int ID_RECORD_SAVE = WxCommandId(4188);
inline constexpr int ID_RECORD_ADD = WxCommandId(4190);
inline constexpr int ID_NUDGE_UP = WxCommandId(4195);
inline constexpr int ID_NUDGE_DOWN = WxCommandId(4196);
inline constexpr int ID_NUDGE_LEFT = WxCommandId(4197);
inline constexpr int ID_NUDGE_RIGHT = WxCommandId(4198);
inline constexpr int ID_ZOOM_NORMAL = WxCommandId(4342);
inline constexpr int ID_DELETE_SELECTION = WxCommandId(4343);
inline constexpr int ID_TABLE_DESIGN = WxCommandId(4345);
inline constexpr int ID_SELECT_BOUND_TABLE = WxCommandId(4346);
inline constexpr int ID_PRINT_FLAG = WxCommandId(11153);
inline constexpr int ID_ENHANCE_TRANSPARENCY = WxCommandId(32779);
