#pragma once
// The card document's compound file: the settings streams of the root and the two side
// storages "face" and "coin" with their "ObjList". Reading goes into a fresh document so
// that a damaged file leaves the open document as it was.

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/storage/IStorage.h"

class CVellinoDoc;

// Password kinds of "Card.ini".
inline constexpr int kPasswordNone = 0;
inline constexpr int kPasswordPlain = 1;
inline constexpr int kPasswordDigest = 2;

class CCardDocumentFile {
public:
    CCardDocumentFile(CVellinoDoc& doc, IStorage* root, const CString& path);

    // Writes every element from memory, whatever an earlier save wrote, so that after a
    // failed save the next one misses nothing.
    BOOL WriteDocument(BOOL saveAs);
    BOOL WriteCardSettings();
    BOOL WriteDatabaseBinding();
    BOOL WriteObjects(BOOL saveAs);
    BOOL WriteSavedQueries();

    // Each FALSE has shown its message; the document may be half read and is discarded.
    BOOL ReadCardSettings();
    BOOL ReadDatabaseBinding();
    BOOL ReadObjects();
    BOOL ReadSavedQueries();

    int PasswordKind() const { return m_nPasswordKind; }
    // After a write: false when the connection password could not be put into the
    // user's protected store, so that the document alone no longer holds it.
    bool PasswordKept() const { return m_bPasswordKept; }
    const CString& BoundTableName() const { return m_strBoundTable; }
    const CString& RelativeDbPath() const { return m_strRelativeDbPath; }

private:
    BOOL WriteSide(const char* storageName, bool front, BOOL saveAs);
    BOOL ReadSide(const char* storageName, bool front);
    void ShowOpenFailed() const;
    // Names the objects whose streams could not be read, by side and stream.
    CString UnreadObjectsMessage() const;

    CVellinoDoc& m_doc;
    IStorage* m_root;
    CString m_path;
    int m_nPasswordKind = kPasswordNone;
    CString m_strBoundTable;
    CString m_strRelativeDbPath;
    bool m_bPasswordKept = true;
    std::vector<CString> m_unread;  // side and stream name of each object not read
};

// The connection string with the value of its data-source element replaced; the rest is
// kept as it stands. Unchanged when it has no such element.
CString ReplaceDataSource(const CString& connect, const CString& source);

// The folder part of a document path, with its final separator; empty for a bare name.
CString DocumentFolder(const CString& path);

// The connection string without any password element ("Pwd", "Password", a database
// password, any case); braces and quotes around values are honoured.
CString RemovePasswordElements(const CString& connect);
