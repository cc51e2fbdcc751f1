/*
 * Creates an SQLite file and fills its single table through a connection, one parameterised insert
 * for each person, with the photo drawn and encoded on the way. The table and insert statements
 * are put together from the same column constants that the card design binds to, so a renamed
 * constant changes all of them.
 */
#include "tools/sample/SampleDatabase.h"

#include <memory>
#include <stdexcept>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqliteEngine.h"
#include "platform/gdi/ImageCodec.h"
#include "tools/sample/SamplePictures.h"

namespace {

CString Text(const char* utf8) {
    return CString::FromUTF8(utf8);
}

// ID is numbered by the database, which is why InsertStatement leaves it out.
CString CreateTableStatement() {
    return Text("CREATE TABLE ") + Text(kSampleTable) + " (ID INTEGER PRIMARY KEY AUTOINCREMENT, " +
           Text(kNumberColumn) + " VARCHAR(20), " + Text(kNameColumn) + " VARCHAR(20), " +
           Text(kSexColumn) + " VARCHAR(2), " + Text(kBornColumn) + " DATETIME, " +
           Text(kDepartmentColumn) + " VARCHAR(40), " + Text(kTitleColumn) + " VARCHAR(40), " +
           Text(kIssuedColumn) + " DATETIME, " + Text(kCardNumberColumn) + " VARCHAR(20), " +
           Text(kPhotoColumn) + " LONGBINARY)";
}

// Nine columns and nine placeholders: their order must match the parameter list in
// WriteSampleDatabase.
CString InsertStatement() {
    return Text("INSERT INTO ") + Text(kSampleTable) + " (" + Text(kNumberColumn) + ", " +
           Text(kNameColumn) + ", " + Text(kSexColumn) + ", " + Text(kBornColumn) + ", " +
           Text(kDepartmentColumn) + ", " + Text(kTitleColumn) + ", " + Text(kIssuedColumn) + ", " +
           Text(kCardNumberColumn) + ", " + Text(kPhotoColumn) +
           ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

// Throws when encoding fails, so no row is written with an empty photo.
std::vector<BYTE> PhotoBytes(const PortraitLook& look) {
    std::vector<BYTE> bytes;
    if (!EncodePicture(DrawPortrait(look, kPhotoWidth, kPhotoHeight), PictureFormat::Jpeg, bytes))
        throw std::runtime_error("a photo could not be encoded");
    return bytes;
}

}  // namespace

void WriteSampleDatabase(const CString& path, const std::vector<SamplePerson>& persons) {
    // The file has to exist before the connection is opened on it.
    CreateEmptySqliteDatabase(path);
    auto connection = std::make_shared<Connection>();
    // Quoting keeps a path that contains a semicolon from being read as further settings.
    connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                     CConnectionString::QuoteValue(path));
    connection->Execute(CreateTableStatement(), nullptr, adExecuteNoRecords);
    const CString insert = InsertStatement();
    for (const SamplePerson& p : persons)
        connection->Execute(insert,
                            {_variant_t(p.number), _variant_t(p.name), _variant_t(p.sex),
                             _variant_t::Date(OleDateFromParts(p.born)), _variant_t(p.department),
                             _variant_t(p.title), _variant_t::Date(OleDateFromParts(p.issued)),
                             _variant_t(p.cardNumber), _variant_t(PhotoBytes(p.look))},
                            nullptr, adCmdText);
    connection->Close();
}
