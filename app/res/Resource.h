/*
 * Gives the program's dialogs, controls, strings and commands their numbers as compile-time
 * constants. Dialog, control and string ids are plain values, while command numbers pass through
 * WxCommandId, so code must use the constant and not the number written beside it.
 */
#pragma once
// Resource and command ids of the program, with the framework's own numbers; command
// ids pass through WxCommandId.

#include "platform/ui/CommandIds.h"

// Plain ids, used as they stand, for example as a page's id or as the key of a string.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDR_MAINFRAME = 128;
// Its string holds several fields parted by line feeds, which TemplateStringField takes apart.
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
inline constexpr int IDD_TEXT_APPEARANCE_PAGE = 5059;
inline constexpr int IDD_PICTURE_SOURCE_PAGE = 5061;
inline constexpr int IDD_COLOR_CORRECTION_PAGE = 5062;
inline constexpr int IDD_STATIC_TEXT_INPUT_PAGE = 5063;
inline constexpr int IDD_HELP_PAGE = 5073;
inline constexpr int IDD_SQL_CONNECT = 7005;

inline constexpr int AFX_IDS_APP_TITLE = 57344;

// The argument is the raw number and the constant is the mapped result; a new command needs the
// same call to share the mapping.
inline constexpr int ID_FILE_NEW = WxCommandId(57600);
inline constexpr int ID_FILE_OPEN = WxCommandId(57601);
inline constexpr int ID_FILE_MRU_FILE1 = WxCommandId(57616);
inline constexpr int ID_APP_ABOUT = WxCommandId(57664);
inline constexpr int ID_APP_EXIT = WxCommandId(57665);

// These raw numbers lie close to plain ids, such as 4036 beside IDC_DOC_CODE at 4035, so look
// through both groups before choosing a new one.
inline constexpr int ID_IMPORT_APPEND = WxCommandId(4036);
inline constexpr int ID_IMPORT_OVERWRITE = WxCommandId(4037);
inline constexpr int ID_CONNECT_ACCESS2003 = WxCommandId(4043);
inline constexpr int ID_CONNECT_ACCESS2007 = WxCommandId(4044);
inline constexpr int ID_CONNECT_EXCEL2003 = WxCommandId(4065);
inline constexpr int ID_CONNECT_EXCEL2007 = WxCommandId(4066);
inline constexpr int ID_CONNECT_ODBC = WxCommandId(4068);
inline constexpr int ID_CONNECT_SQLSERVER = WxCommandId(4069);
inline constexpr int ID_NEWDB_ACCESS2007 = WxCommandId(4070);
inline constexpr int ID_NEWDB_ACCESS2003 = WxCommandId(4071);
inline constexpr int ID_CREATE_DATABASE = WxCommandId(4072);
inline constexpr int ID_IMAGE_SELECT_AREA = WxCommandId(4125);
inline constexpr int ID_IMAGE_LOAD = WxCommandId(4126);
inline constexpr int ID_IMAGE_SAVE_AS = WxCommandId(4127);
inline constexpr int ID_TABLE_DESIGN = WxCommandId(4345);
inline constexpr int ID_SELECT_BOUND_TABLE = WxCommandId(4346);
inline constexpr int ID_PRINT_FLAG = WxCommandId(11153);
