#pragma once
// Shared pieces of the object tests: a real compound file with a side storage, and a
// view of fixed geometry.

#include <memory>
#include <string>
#include <vector>

#include "objects/BaseObject.h"
#include "objects/ObjectView.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/storage/StructuredStorage.h"
#include "tests/support/TestSupport.h"

// A compound file opened for writing with its side storage "face".
class CSideFile {
public:
    CSideFile();
    IStorage* Side() { return m_side.get(); }
    // Closes the file and opens it again, returning the side storage read back.
    IStorage* Reopen();
    // The bytes of one stream of the side.
    std::string StreamBytes(const CString& name);
    bool HasStream(const CString& name);
    std::string FilePath() const { return m_folder.File("card.qelmap"); }
    const CTempFolder& Folder() const { return m_folder; }

private:
    CTempFolder m_folder;
    IStoragePtr m_root;
    IStoragePtr m_side;
};

class CFixedView : public IObjectView {
public:
    CRect client{0, 0, 1000, 700};
    CSize total{0, 0};
    CPoint scroll{0, 0};
    CRect GetClientRect() const override { return client; }
    CSize GetTotalSize() const override { return total; }
    CPoint GetScrollPosition() const override { return scroll; }
};

// Writes bytes as the whole stream name of storage, replacing what it held.
void PutStream(IStorage* storage, const CString& name, const std::string& bytes);

// A PNG file of one colour, 20 x 10 pixels unless told; returns its path.
std::string WritePicture(const CTempFolder& folder, const std::string& name, COLORREF colour,
                         int width = 20, int height = 10);

// Little-endian bytes of an int32, for golden records.
std::string Le32(std::uint32_t value);

// The CR-80 card in card units, and the printers' resolution the renders use.
inline constexpr int PrintDpi = 300;
inline const CRect PrintCard(0, 0, 856, 540);

// Card units (0.1 mm) to pixels at PrintDpi.
inline LONG Px(LONG units) {
    return units * PrintDpi / 254;
}
inline CRect PxRect(const CRect& r) {
    return CRect(Px(r.left), Px(r.top), Px(r.right), Px(r.bottom));
}

// Prints the objects on a card as card printing maps it: 254 units to the inch.
CPixelBuffer PrintObjects(const std::vector<std::unique_ptr<CBaseObject>>& objects);
