#pragma once
// The sample's database: one table of card holders with a photo each, in an SQLite file.

#include <vector>

#include "platform/core/CString.h"
#include "tools/sample/SamplePersons.h"

// The table and the columns the sample card is bound to (UTF-8).
inline constexpr const char* kSampleTable = "员工";
inline constexpr const char* kNumberColumn = "编号";
inline constexpr const char* kNameColumn = "姓名";
inline constexpr const char* kSexColumn = "性别";
inline constexpr const char* kBornColumn = "出生日期";
inline constexpr const char* kDepartmentColumn = "部门";
inline constexpr const char* kTitleColumn = "职务";
inline constexpr const char* kIssuedColumn = "签发日期";
inline constexpr const char* kCardNumberColumn = "卡号";
inline constexpr const char* kPhotoColumn = "照片";

// Photos are stored as JPEG of this size.
inline constexpr int kPhotoWidth = 240;
inline constexpr int kPhotoHeight = 320;

// Writes a new database file at path with a row and a drawn photo for each person.
// Throws (_com_error, std::runtime_error) when the file cannot be written.
void WriteSampleDatabase(const CString& path, const std::vector<SamplePerson>& persons);
