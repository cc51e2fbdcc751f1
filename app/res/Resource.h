#pragma once
// Resource and command ids of the program, with the framework's own numbers; command
// ids pass through WxCommandId.

#include "platform/ui/CommandIds.h"

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_VellinoTYPE = 129;
inline constexpr int IDR_WORKSPACE_BLUE = 130;
inline constexpr int IDR_WORKSPACE_GREY = 131;
inline constexpr int IDR_CARD_VIEWS = 136;
inline constexpr int IDB_SHORTCUTS_TOOLS = 137;
inline constexpr int IDD_ABOUT_NEW = 151;
inline constexpr int IDC_COMPANY_NAME = 1021;
inline constexpr int IDC_SUPPORT_PHONE = 1022;
inline constexpr int IDC_COMPANY_WEBSITE = 1023;
inline constexpr int IDC_COPYRIGHT = 1024;
inline constexpr int IDC_SHORTCUTS_BAR = 1113;
inline constexpr int IDB_SHORTCUTS_ALIGN = 4019;
inline constexpr int IDD_DOC_CODE = 4033;
inline constexpr int IDC_DOC_CODE = 4035;

inline constexpr int AFX_IDS_APP_TITLE = 57344;

inline constexpr int ID_FILE_NEW = WxCommandId(57600);
inline constexpr int ID_FILE_OPEN = WxCommandId(57601);
inline constexpr int ID_FILE_MRU_FILE1 = WxCommandId(57616);
inline constexpr int ID_EDIT_UNDO = WxCommandId(57643);
inline constexpr int ID_APP_ABOUT = WxCommandId(57664);
inline constexpr int ID_APP_EXIT = WxCommandId(57665);
inline constexpr int AFX_ID_PREVIEW_CLOSE = WxCommandId(58112);

inline constexpr int ID_LOOK_GREY = WxCommandId(3993);
inline constexpr int ID_LOOK_BLUE = WxCommandId(3994);
inline constexpr int ID_IMPORT_APPEND = WxCommandId(4036);
inline constexpr int ID_IMPORT_OVERWRITE = WxCommandId(4037);
inline constexpr int ID_CONNECT_ACCESS2003 = WxCommandId(4043);
inline constexpr int ID_CONNECT_ACCESS2007 = WxCommandId(4044);
inline constexpr int ID_CARD_PRODUCTION = WxCommandId(4054);
inline constexpr int ID_CARD_DESIGN = WxCommandId(4055);
inline constexpr int ID_CONNECT_EXCEL2003 = WxCommandId(4065);
inline constexpr int ID_CONNECT_EXCEL2007 = WxCommandId(4066);
inline constexpr int ID_CONNECT_ODBC = WxCommandId(4068);
inline constexpr int ID_CONNECT_SQLSERVER = WxCommandId(4069);
inline constexpr int ID_NEWDB_ACCESS2007 = WxCommandId(4070);
inline constexpr int ID_NEWDB_ACCESS2003 = WxCommandId(4071);
inline constexpr int ID_CREATE_DATABASE = WxCommandId(4072);
inline constexpr int ID_INSERT_TEXT = WxCommandId(4101);
inline constexpr int ID_INSERT_FIELD = WxCommandId(4102);
inline constexpr int ID_INSERT_IMAGE = WxCommandId(4103);
inline constexpr int ID_INSERT_PHOTO = WxCommandId(4104);
inline constexpr int ID_INSERT_STAMP = WxCommandId(4105);
inline constexpr int ID_BACKGROUND_PICTURE = WxCommandId(4116);
inline constexpr int ID_INSERT_BARCODE = WxCommandId(4117);
inline constexpr int ID_INSERT_DYNBARCODE = WxCommandId(4118);
inline constexpr int ID_IMAGE_SELECT_AREA = WxCommandId(4125);
inline constexpr int ID_IMAGE_LOAD = WxCommandId(4126);
inline constexpr int ID_IMAGE_SAVE_AS = WxCommandId(4127);
inline constexpr int ID_IMAGE_KEEP_RATIO = WxCommandId(4130);
inline constexpr int ID_IMAGE_ROTATE_CW = WxCommandId(4134);
inline constexpr int ID_IMAGE_ROTATE_CCW = WxCommandId(4135);
inline constexpr int ID_IMAGE_ROUND_CORNERS = WxCommandId(4138);
inline constexpr int ID_ROTATE_90 = WxCommandId(4148);
inline constexpr int ID_ROTATE_180 = WxCommandId(4149);
inline constexpr int ID_ROTATE_270 = WxCommandId(4150);
inline constexpr int ID_RETURN_TO_DESIGN = WxCommandId(4199);
inline constexpr int ID_TABLE_EDIT_CLOSE = WxCommandId(4321);
inline constexpr int ID_FINGERPRINT = WxCommandId(4325);
inline constexpr int ID_HELP_DESIGN = WxCommandId(4330);
inline constexpr int ID_HELP_PRODUCTION = WxCommandId(4331);
inline constexpr int ID_HELP_ASK = WxCommandId(4332);
inline constexpr int ID_HELP_NEWS = WxCommandId(4333);
inline constexpr int ID_HELP_UPDATE = WxCommandId(4334);
inline constexpr int ID_HELP_DATABASE = WxCommandId(4335);
inline constexpr int ID_HELP_EXTENSIONS = WxCommandId(4336);
inline constexpr int ID_HELP_DEVICES = WxCommandId(4337);
inline constexpr int ID_HELP_MANUAL = WxCommandId(4338);
inline constexpr int ID_HELP_ERRORS = WxCommandId(4339);
inline constexpr int ID_HELP_KNOWLEDGE = WxCommandId(4340);
inline constexpr int ID_HELP_ABOUT = WxCommandId(4341);
inline constexpr int ID_DELETE_SELECTION = WxCommandId(4343);
inline constexpr int ID_TABLE_DESIGN = WxCommandId(4345);
inline constexpr int ID_SELECT_BOUND_TABLE = WxCommandId(4346);
inline constexpr int ID_PRINT_FLAG = WxCommandId(11153);
inline constexpr int ID_SELECT_ALL = WxCommandId(32773);
inline constexpr int ID_VIEW_PROPERTY_BAR = WxCommandId(40513);
