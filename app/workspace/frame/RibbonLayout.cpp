/*
 * Holds the ribbon's whole content as compile-time constants and hands it out through four small
 * functions. The data is nested from the inside out: element arrays are gathered into panel
 * arrays, and panel arrays into one category table, each level pointing at the one below through a
 * span. Drop-down elements do not point at their menus; they carry a number that FindRibbonMenu
 * turns into the list of items. Nothing changes at run time, so the functions may be called in any
 * order and their results stay valid for the program's life.
 */
#include "app/workspace/frame/RibbonLayout.h"

#include "app/res/Resource.h"
#include "app/workspace/document/CardObjectStore.h"
#include "objects/StaticImage.h"

// Elements that exist only for a customisation list get no widget: GTK has no such list.

namespace {

using K = ERibbonElement;

// Fills the aggregate by position, so the values must follow SRibbonElement's field order. The 0
// means no menu and is there to reach the tooltip; width and unlessPrintFlagFile keep their
// defaults.
constexpr SRibbonElement B(const char* label, int id, const char* tooltip = nullptr) {
    return {K::Button, label, id, 0, tooltip};
}
// The menu number needs a row in kMenus, otherwise FindRibbonMenu returns null for it. The id is a
// separate value and may be shared by several drop-downs that differ in their menu.
constexpr SRibbonElement Menu(const char* label, int id, int menu, const char* tooltip = nullptr) {
    return {K::DropDown, label, id, menu, tooltip};
}
// An element has no field that ties it to other radios, so neighbours exclude each other only
// through the marks their commands set.
constexpr SRibbonElement Radio(const char* label, int id) {
    return {K::Radio, label, id};
}
constexpr SRibbonElement Check(const char* label, int id) {
    return {K::Check, label, id};
}
// Label and id stay at "" and 0, so this one constant can stand in several panels.
constexpr SRibbonElement kSeparator{K::Separator};

// 版面设定
constexpr SRibbonElement kSides[] = {B("正面布局", ID_SIDE_FRONT), B("反面布局", ID_SIDE_BACK)};
// The button sends ID_STANDARD_CR80, which is also the first item of menu 4015, so one handler
// serves both.
constexpr SRibbonElement kSizes[] = {Menu("卡片尺寸", ID_DROPDOWN_SHAPES, 4015),
                                     B("标准尺寸", ID_STANDARD_CR80)};
constexpr SRibbonElement kLayout[] = {B("横向布局", ID_LAYOUT_LANDSCAPE),
                                      B("纵向布局", ID_LAYOUT_PORTRAIT)};
// ID_FILE_SAVE is also an item of kDesignMenu; both places send the same command.
constexpr SRibbonElement kHistory[] = {B("撤销", ID_EDIT_UNDO), B("还原", ID_EDIT_REDO),
                                       B("版面保存", ID_FILE_SAVE)};
constexpr SRibbonElement kLayoutTools[] = {B("放大", ID_ZOOM_IN), B("缩小", ID_ZOOM_OUT),
                                           B("正常大小", ID_ZOOM_NORMAL)};
// The text box is written out because no helper sets a width: 0 and nullptr fill menu and tooltip
// so that 102 lands in width.
constexpr SRibbonElement kProtection[] = {
    Check("对制证模板进行加密", ID_TEMPLATE_PASSWORD),
    {K::Edit, "模板密码:", ID_TEMPLATE_PASSWORD_EDIT, 0, nullptr, 102}};
constexpr SRibbonElement kProduce[] = {B("卡片制作", ID_CARD_PRODUCTION)};
// Each row turns an element array into a span that takes its length from the array type, so a new
// element needs no count changed. The element arrays must be declared above the panels that use
// them.
constexpr SRibbonPanel kLayoutPanels[] = {{"面向选择", kSides},       {"尺寸大小", kSizes},
                                          {"布局方向", kLayout},      {"操作记录", kHistory},
                                          {"辅助工具", kLayoutTools}, {"加密保护", kProtection},
                                          {"卡片制作", kProduce}};

// 数据连接
constexpr SRibbonElement kCreateDb[] = {Radio("Access2003", ID_NEWDB_ACCESS2003),
                                        Radio("Access2007", ID_NEWDB_ACCESS2007),
                                        B("创建库", ID_CREATE_DATABASE)};
// Both drop-downs share ID_DROPDOWN_DATA and are told apart by menu alone: 4025 leads to kExcel
// and 4023 to kAccess.
constexpr SRibbonElement kConnect[] = {
    Menu("Excel", ID_DROPDOWN_DATA, 4025), Menu("Access", ID_DROPDOWN_DATA, 4023),
    B("SqlServer", ID_CONNECT_SQLSERVER), B("ODBC", ID_CONNECT_ODBC)};
constexpr SRibbonElement kStructure[] = {B("数据表设计", ID_TABLE_DESIGN),
                                         B("选择绑定表", ID_SELECT_BOUND_TABLE)};
constexpr SRibbonPanel kDataPanels[] = {
    {"创建数据库", kCreateDb}, {"连接已有数据库", kConnect}, {"结构设计", kStructure}};

// 静态元素
constexpr SRibbonElement kBackground[] = {Menu("卡片背景", ID_DROPDOWN_SHAPES, 4018, "卡片背景"),
                                          B("撤销背景", ID_BACKGROUND_NONE, "撤销背景")};
// Only the first button passes a tooltip; the other three keep the helper's null default.
constexpr SRibbonElement kFixed[] = {B("文本文字", ID_INSERT_TEXT, "文本文字"),
                                     B("条形码", ID_INSERT_BARCODE), B("图形图片", ID_INSERT_IMAGE),
                                     B("印章印鉴", ID_INSERT_STAMP)};
// Menu 4013 leads to kLines. Its id, ID_DROPDOWN_SHAPES, also sits on the card size and background
// drop-downs, so the id does not tell which menu to open.
constexpr SRibbonElement kShapes[] = {B("圆形", ID_INSERT_CIRCLE), B("矩形", ID_INSERT_RECTANGLE),
                                      Menu("线形", ID_DROPDOWN_SHAPES, 4013, "画线形")};
constexpr SRibbonPanel kStaticPanels[] = {
    {"卡面背景", kBackground}, {"固定元素", kFixed}, {"基本图形", kShapes}};

// 动态元素
constexpr SRibbonElement kBasic[] = {B("照片", ID_INSERT_PHOTO), B("条形码", ID_INSERT_DYNBARCODE),
                                     B("文本文字", ID_INSERT_FIELD)};
constexpr SRibbonElement kNumber[] = {B("自动编号", ID_INSERT_AUTONUM)};
// The last button gives all seven fields by position, with width 0 as filler, because
// unlessPrintFlagFile is the final one and no helper sets it.
constexpr SRibbonElement kExtended[] = {
    B("指纹", ID_FINGERPRINT),
    B("磁条写磁", ID_MAGNET_ENCODING),
    {K::Button, "打印标识", ID_PRINT_FLAG, 0, nullptr, 0, true}};
constexpr SRibbonPanel kDynamicPanels[] = {
    {"基本元素", kBasic}, {"流水号", kNumber}, {"扩展元素", kExtended}};

// 位置调整
constexpr SRibbonElement kAlign[] = {B("左对齐", ID_ALIGN_LEFT),
                                     B("右对齐", ID_ALIGN_RIGHT),
                                     B("上对齐", ID_ALIGN_TOP),
                                     B("下对齐", ID_ALIGN_BOTTOM),
                                     B("垂直中心", ID_ALIGN_VCENTRE),
                                     B("水平中心", ID_ALIGN_HCENTRE),
                                     B("版面中心", ID_CENTRE_BOTH),
                                     B("版面水平中心", ID_CENTRE_HORIZONTAL),
                                     B("版面垂直中心", ID_CENTRE_VERTICAL)};
constexpr SRibbonElement kSpacing[] = {B("垂直等间距", ID_ALIGN_VSPACE),
                                       B("水平等间距", ID_ALIGN_HSPACE)};
constexpr SRibbonElement kOrder[] = {B("置顶", ID_ZORDER_TOP), B("置底", ID_ZORDER_BOTTOM)};
// ID_SHOW_RULERS stands again in kViewTools, so a state shown for this command concerns two
// buttons in different categories.
constexpr SRibbonElement kRulers[] = {B("显示标尺", ID_SHOW_RULERS),
                                      B("对齐辅助线", ID_ALIGN_TO_GUIDES)};
constexpr SRibbonPanel kPositionPanels[] = {
    {"元素相对对齐", kAlign}, {"间距调整", kSpacing}, {"层级调整", kOrder}, {"标尺工具", kRulers}};

// 数据打印
constexpr SRibbonElement kBookmarks[] = {B("首条记录", ID_RECORD_FIRST),
                                         B("上一条", ID_RECORD_PREV), B("下一条", ID_RECORD_NEXT),
                                         B("末端记录", ID_RECORD_LAST)};
constexpr SRibbonElement kRecordOps[] = {
    B("二代证读取", ID_READ_ID_CARD), B("添加数据", ID_RECORD_ADD), B("保存修改", ID_RECORD_SAVE),
    B("删除当前", ID_RECORD_DELETE), B("表格编辑", ID_TABLE_EDIT)};
// Unlike the other drop-downs, this one has an id of its own, ID_IMAGE_MENU; its items still come
// from the menu number, 4027.
constexpr SRibbonElement kPhoto[] = {Menu("当前图像处理", ID_IMAGE_MENU, 4027)};
constexpr SRibbonElement kQueries[] = {B("简单查询", ID_SIMPLE_QUERY),
                                       B("高级查询", ID_ADVANCED_QUERY)};
constexpr SRibbonElement kPreview[] = {B("预览当前", ID_FILE_PRINT_PREVIEW),
                                       B("预览所有", ID_PREVIEW_ALL)};
// A panel takes a span of elements, so even a lone button needs its own array.
constexpr SRibbonElement kPrintCurrent[] = {B("打印当前", ID_PRINT_CURRENT)};
constexpr SRibbonElement kPrintBatch[] = {B("批量打印", ID_PRINT_BATCH)};
constexpr SRibbonElement kDesign[] = {B("卡片设计", ID_CARD_DESIGN)};
// ID_PRINT_CURRENT and ID_PRINT_BATCH appear again in kPrint; replacing either command means
// changing both tables.
constexpr SRibbonPanel kPrintPanels[] = {{"数据书签", kBookmarks},  {"数据操作", kRecordOps},
                                         {"照片处理", kPhoto},      {"数据检索查询", kQueries},
                                         {"预览", kPreview},        {"打印当前", kPrintCurrent},
                                         {"批量打印", kPrintBatch}, {"卡片设计", kDesign}};

// 数据管理
constexpr SRibbonElement kImportExport[] = {
    Radio("末端添加", ID_IMPORT_APPEND),      Radio("数据覆盖", ID_IMPORT_OVERWRITE),
    B("导入外部数据", ID_DATA_IMPORT),        B("数据导出", ID_DATA_EXPORT),
    B("照片批量导入", ID_PHOTO_BATCH_IMPORT), B("照片批量导出", ID_PHOTO_BATCH_EXPORT)};
// Two buttons here send ID_CAMERA, and ID_FINGERPRINT is also in kExtended, so an id is no unique
// key for an element.
constexpr SRibbonElement kDevices[] = {B("指纹采集", ID_FINGERPRINT), B("数码相机", ID_CAMERA),
                                       B("摄像探头", ID_CAMERA),
                                       B("读取卡号", ID_READ_CARD_NUMBER)};
constexpr SRibbonPanel kManagePanels[] = {{"数据导入导出", kImportExport}, {"外部设备", kDevices}};

// 制卡设置
constexpr SRibbonElement kPrintMode[] = {Menu("打印模式", ID_DROPDOWN_DATA, 4026),
                                         kSeparator,
                                         {K::Label, "层压专用"},
                                         Check("定位线", ID_POSITIONING_LINES),
                                         Check("裁切线", ID_CUTTING_LINES)};
constexpr SRibbonElement kPrint[] = {B("打印当前", ID_PRINT_CURRENT),
                                     B("批量打印", ID_PRINT_BATCH)};
// The buttons after the separator send the same commands as kSides under other labels, so those
// handlers must work in both the Design and Production sets.
constexpr SRibbonElement kPrintSides[] = {Radio("只打印正面", ID_PRINT_FRONT_ONLY),
                                          Radio("只打印反面", ID_PRINT_BACK_ONLY),
                                          Radio("双面打印", ID_PRINT_BOTH_SIDES),
                                          kSeparator,
                                          B("正面制作", ID_SIDE_FRONT),
                                          B("反面制作", ID_SIDE_BACK)};
constexpr SRibbonElement kViewTools[] = {B("放大显示", ID_ZOOM_IN), B("缩小显示", ID_ZOOM_OUT),
                                         B("显示标尺", ID_SHOW_RULERS)};
constexpr SRibbonPanel kSettingsPanels[] = {{"打印模式设置", kPrintMode},
                                            {"打印", kPrint},
                                            {"打印面设置", kPrintSides},
                                            {"辅助工具", kViewTools}};

// 数据表编辑
constexpr SRibbonElement kGrid[] = {B("添加新行", ID_GRID_ADD_ROW), B("删除", ID_GRID_DELETE),
                                    B("清空所有", ID_GRID_CLEAR), B("添加图像", ID_GRID_ADD_IMAGE),
                                    B("关闭", ID_TABLE_EDIT_CLOSE)};
// The sole panel of the sole TableEdit category. ID_TABLE_EDIT in kRecordOps has its counterpart
// here in ID_TABLE_EDIT_CLOSE.
constexpr SRibbonPanel kGridPanels[] = {{"数据表", kGrid}};

// 帮助与服务
constexpr SRibbonElement kManuals[] = {
    B("版面设计", ID_HELP_DESIGN),     B("卡片制作", ID_HELP_PRODUCTION),
    B("数据库操作", ID_HELP_DATABASE), B("其它设备", ID_HELP_DEVICES),
    B("扩展功能", ID_HELP_EXTENSIONS), B("软件说明书", ID_HELP_MANUAL)};
constexpr SRibbonElement kCopyright[] = {B("关于我们", ID_HELP_ABOUT)};
constexpr SRibbonPanel kHelpPanels[] = {{"软件使用说明", kManuals}, {"版权信息", kCopyright}};

// Several rows may share a set: five belong to Design, three to Production, and TableEdit and Help
// have one each. A new category joins a mode through its set value, and its position here decides
// when it is created.
constexpr SRibbonCategory kCategories[] = {
    {"版面设定", ERibbonSet::Design, kLayoutPanels},
    {"数据连接", ERibbonSet::Design, kDataPanels},
    {"静态元素", ERibbonSet::Design, kStaticPanels},
    {"动态元素", ERibbonSet::Design, kDynamicPanels},
    {"位置调整", ERibbonSet::Design, kPositionPanels},
    {"数据打印", ERibbonSet::Production, kPrintPanels},
    {"数据管理", ERibbonSet::Production, kManagePanels},
    {"制卡设置", ERibbonSet::Production, kSettingsPanels},
    {"数据表编辑", ERibbonSet::TableEdit, kGridPanels},
    {"帮助与服务", ERibbonSet::Help, kHelpPanels},
};

// Serves both one-of-many choices, such as the card sizes, and independent switches, such as
// ID_VIEW_PROPERTY_BAR; the tables do not tell the two apart.
constexpr EMenuItem kMarked = EMenuItem::Check;

constexpr SRibbonMenuItem kCardSizes[] = {{"CR-80", ID_STANDARD_CR80, kMarked},
                                          {"CR-90", ID_STANDARD_CR90, kMarked},
                                          {"CR-100", ID_STANDARD_CR100, kMarked},
                                          {"Layer-88×56", ID_STANDARD_LAYER_88X56, kMarked},
                                          {"Layer-93×63", ID_STANDARD_LAYER_93X63, kMarked},
                                          {"Layer-102×72", ID_STANDARD_LAYER_102X72, kMarked},
                                          {"Layer-122×87", ID_STANDARD_LAYER_122X87, kMarked},
                                          {"自定义", ID_CUSTOM_SIZE, kMarked}};
// With no third value the kind stays Normal, so these items carry no mark.
constexpr SRibbonMenuItem kBackgrounds[] = {{"颜色", ID_BACKGROUND_COLOR},
                                            {"图片", ID_BACKGROUND_PICTURE}};
// The & makes the next letter the item's keyboard mnemonic, which wxWidgets menus understand; the
// letter in brackets is part of the label.
constexpr SRibbonMenuItem kLines[] = {{"竖线(&V)", ID_INSERT_VLINE},
                                      {"横线(&H)", ID_INSERT_HLINE},
                                      {"右斜线(&L)", ID_INSERT_RSLANT},
                                      {"左斜线(&R)", ID_INSERT_LSLANT}};
constexpr SRibbonMenuItem kExcel[] = {{"Excel98-2003", ID_CONNECT_EXCEL2003},
                                      {"Excel2007", ID_CONNECT_EXCEL2007}};
constexpr SRibbonMenuItem kAccess[] = {{"Access2003", ID_CONNECT_ACCESS2003},
                                       {"Access2007", ID_CONNECT_ACCESS2007}};
constexpr SRibbonMenuItem kLamination[] = {{"无层压", ID_LAMINATION_NONE, kMarked},
                                           {"自适应层压", ID_LAMINATION_ADAPTIVE, kMarked}};
// Only ID_IMAGE_KEEP_RATIO and ID_IMAGE_BLACKWHITE show a mark, as they are states; the others are
// plain commands.
constexpr SRibbonMenuItem kImage[] = {{"按比例缩放", ID_IMAGE_KEEP_RATIO, kMarked},
                                      {"亮度和对比度...", ID_IMAGE_BRIGHTNESS},
                                      {"红绿蓝...", ID_IMAGE_RGB},
                                      {"黑白化", ID_IMAGE_BLACKWHITE, kMarked},
                                      {"顺时针90度", ID_IMAGE_ROTATE_CW},
                                      {"逆时针90度", ID_IMAGE_ROTATE_CCW},
                                      {"上下翻转", ID_IMAGE_FLIP_V},
                                      {"左右翻转", ID_IMAGE_FLIP_H},
                                      {"选择图像区域", ID_IMAGE_SELECT_AREA},
                                      {"增强透明", ID_ENHANCE_TRANSPARENCY_PHOTO}};

// Ties the numbers given to Menu() to their items. Rows may stand in any order, but a number must
// occur once, since the search stops at the first match.
constexpr SRibbonMenu kMenus[] = {{4015, kCardSizes}, {4018, kBackgrounds}, {4013, kLines},
                                  {4025, kExcel},     {4023, kAccess},      {4026, kLamination},
                                  {4027, kImage}};

// The Recent row has id 0 and stands for a position, not a command, so code that walks the items
// must look at kind before it uses id.
constexpr SRibbonMenuItem kDesignMenu[] = {{"新建", ID_FILE_NEW},
                                           {"打开", ID_FILE_OPEN},
                                           {"保存", ID_FILE_SAVE},
                                           {"另存为", ID_FILE_SAVE_AS},
                                           {"对象属性栏", ID_VIEW_PROPERTY_BAR, kMarked},
                                           {"卡片制作", ID_CARD_PRODUCTION},
                                           {"最近打开的文件", 0, EMenuItem::Recent},
                                           {"退出", ID_APP_EXIT}};
// Has no file commands and no Recent row, and offers ID_CARD_DESIGN where the design menu offers
// ID_CARD_PRODUCTION.
constexpr SRibbonMenuItem kProductionMenu[] = {{"对象属性栏", ID_VIEW_PROPERTY_BAR, kMarked},
                                               {"卡片设计", ID_CARD_DESIGN},
                                               {"退出", ID_APP_EXIT}};

}  // namespace

// The span points into static storage, as do the labels and nested spans, so the caller neither
// copies nor frees anything.
std::span<const SRibbonCategory> RibbonCategories() {
    return kCategories;
}

// Searches the rows in turn: 4026 matches the sixth and gives kLamination. An element without a
// menu carries 0, which matches no row and yields null, so callers must test the result.
const SRibbonMenu* FindRibbonMenu(int resource) {
    for (const SRibbonMenu& menu : kMenus)
        if (menu.resource == resource)
            return &menu;
    return nullptr;
}

// Knows nothing of the current mode: the caller picks between this function and
// ProductionApplicationMenu.
std::span<const SRibbonMenuItem> DesignApplicationMenu() {
    return kDesignMenu;
}

std::span<const SRibbonMenuItem> ProductionApplicationMenu() {
    return kProductionMenu;
}
