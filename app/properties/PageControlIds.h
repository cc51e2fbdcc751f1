#pragma once
// Control ids of the property pages. The pages' own numbers from 4999 to 5999 are ids
// that wx keeps for itself (wxID_PAGE_SETUP, wxID_PROPERTIES, wxID_CANCEL, ...), which
// would make its buttons act as stock ones; they move out of that range as command ids
// move out of theirs. Ids are never stored, so the move changes no file.

inline constexpr int kWxReservedFirst = 4999;
inline constexpr int kWxReservedLast = 5999;

constexpr int PageControlId(int windowsId) {
    return windowsId >= kWxReservedFirst && windowsId <= kWxReservedLast ? windowsId + 10000
                                                                         : windowsId;
}

static_assert(PageControlId(5101) == 15101 && PageControlId(4982) == 4982);

// Text appearance page.
inline constexpr int IDC_CHARS_PER_LINE = PageControlId(4971);
inline constexpr int IDC_SPACING_SLIDER = PageControlId(4982);
inline constexpr int IDC_SPACE_COUNT = PageControlId(5027);
inline constexpr int IDC_ALIGN_CENTRE = PageControlId(5041);
inline constexpr int IDC_FONT_FACE = PageControlId(5045);
inline constexpr int IDC_FONT_SIZE = PageControlId(5046);
inline constexpr int IDC_FONT_STYLE = PageControlId(5050);
inline constexpr int IDC_WRAP = PageControlId(5052);
inline constexpr int IDC_SPACE = PageControlId(5012);
inline constexpr int IDC_TEXT_COLOR = PageControlId(5104);
inline constexpr int IDC_ROTATION = PageControlId(5128);
inline constexpr int IDC_ALIGN_LEFT = PageControlId(5129);
inline constexpr int IDC_ALIGN_RIGHT = PageControlId(5130);
inline constexpr int IDC_FONT_BUTTON = PageControlId(1029);
inline constexpr int IDC_FONT_HEIGHT = PageControlId(1030);
inline constexpr int IDC_SPACING = PageControlId(2085);
inline constexpr int IDC_SPACING_EDIT = PageControlId(10011);
inline constexpr int IDC_SPACING_SPIN = PageControlId(10012);

// Static text input page.
inline constexpr int IDC_TEXT_CONTENT = PageControlId(5081);

// Picture source page.
inline constexpr int IDC_LOAD_PICTURE = PageControlId(5074);
inline constexpr int IDC_SCAN_PICTURE = PageControlId(5075);
inline constexpr int IDC_DIGITAL_CAMERA = PageControlId(5076);
inline constexpr int IDC_DOCUMENT_CAMERA = PageControlId(5077);
inline constexpr int IDC_SELECT_AREA = PageControlId(5102);
inline constexpr int IDC_SAVE_PICTURE = PageControlId(5103);

// Colour correction page.
inline constexpr int IDC_GREEN_SLIDER = PageControlId(5078);
inline constexpr int IDC_BLUE_SLIDER = PageControlId(5079);
inline constexpr int IDC_APPLY_CORRECTION = PageControlId(5080);
inline constexpr int IDC_RESTORE_COLORS = PageControlId(5081);
inline constexpr int IDC_BRIGHTNESS_SLIDER = PageControlId(5084);
inline constexpr int IDC_RED_SLIDER = PageControlId(5087);
inline constexpr int IDC_CONTRAST_SLIDER = PageControlId(5101);
inline constexpr int IDC_PREVIEW = PageControlId(5125);

// Help page.
inline constexpr int IDC_HELP_TOPICS = PageControlId(5023);
inline constexpr int IDC_READ_HELP = PageControlId(4976);

// Text field binding page.
inline constexpr int IDC_FIELD_SOURCE = PageControlId(5043);
inline constexpr int IDC_TEXT_FIELD_LIST = PageControlId(5024);
inline constexpr int IDC_COMMON_FIELDS = PageControlId(5039);
inline constexpr int IDC_ID_CARD_ITEM = PageControlId(5025);
inline constexpr int IDC_TEXT_FIELD_APPLY = PageControlId(5017);
inline constexpr int IDC_FIELD_INFO = PageControlId(4972);

// Image field binding page.
inline constexpr int IDC_PHOTO_MODE = PageControlId(5131);
inline constexpr int IDC_PHOTO_TABLE = PageControlId(5001);
inline constexpr int IDC_IMAGE_FIELD_LIST = PageControlId(5000);
inline constexpr int IDC_ID_CARD_PHOTO = PageControlId(5007);
inline constexpr int IDC_PHOTO_FOLDER = PageControlId(5004);
inline constexpr int IDC_PHOTO_FOLDER_BROWSE = PageControlId(10013);
inline constexpr int IDC_PHOTO_FORMAT = PageControlId(1013);
inline constexpr int IDC_IMAGE_FIELD_APPLY = PageControlId(4975);
inline constexpr int IDC_PHOTO_HINT = PageControlId(4978);
