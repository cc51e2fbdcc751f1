#pragma once
// The photograph of a card: a picture area bound to a column of the record source. It
// keeps one record picture per loaded record, at most m_nRecordCache of them decoded,
// shows a placeholder in design mode and the current record's photo in production.
// Photo loading and saving in each storage mode are in DynamicImagePhotos.cpp.

#include <tuple>

#include "common/database/DBInfo.h"
#include "common/database/TableInfo.h"
#include "objects/StaticImage.h"

enum PhotoStorage : BYTE {
    PhotoStorageColumn = 0,
    PhotoStorageFullPath = 1,
    PhotoStorageFileName = 2,
};

enum AntiFakePattern : BYTE {
    AntiFakeNone = 0,
    AntiFakeSine = 1,
    AntiFakeLine = 2,
};

// Production picture commands beyond the picture menu's own.
namespace MenuItems {
inline constexpr UINT ID_IMAGE_CAPTURE = 4139;
}  // namespace MenuItems

class CDynamicImage : public CBaseObject {
public:
    explicit CDynamicImage(IObjectView* parent = nullptr);
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
    ~CDynamicImage() override;

    void Destory() override;
    int SetCurDrawField(int record) override;
    int SetCurPrintField(int record) override;
    int FreeFiled() override;
    int LoadFiled(_RecordsetPtr records, int record, int force) override;
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    int Copy(CBaseObject* source) override;
    CSize GetDefaultSize() override;
    int HandleCommand(UINT id, void* data) override;
    IObjectMenu* OnContextMenu(IObjectMenu* menu) override;
    int SetRect(CRect rect, int force) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnDraw(CDC* dc) override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;

    void SetFiledValue(int record, CString text);
    void RemoveFiled(int record);
    int SaveToDB(_RecordsetPtr records, CDBInfo* dbInfo, int record, int* fatal);
    CStaticImage* GetCurrentImage() const { return m_pCurImage; }
    CStaticImage* GetCurImage() const { return m_pCurImage; }
    void LoadImageFile(CString path);
    void EnhanceImage(CStaticImage* picture);
    void DynamicRotate(CStaticImage* picture);
    CStaticImage* CreateNewStaticImage(int record);
    int HandDynamicCommand(UINT id, void* data);
    IObjectMenu* OnDynamicContextMenu(IObjectMenu* menu);
    void Rotate(int angle);

    CString m_strFileName;
    CString m_strFieldName;
    int m_nFieldType = 0;
    BYTE m_byStorage = PhotoStorageColumn;
    int m_bFileNameMode = 0;
    CString m_strFolder;
    CString m_strFormat = "BMP";
    int m_bIdCardPhoto = 0;
    int m_nReserved = -1;
    int m_bOwnTable = 0;
    CString m_strOwnTable;
    CTableInfo* m_pOwnTable = nullptr;
    int m_nEnhancedRange = 50;
    int m_bEnhancedChosen = 0;
    int m_nAngle = 0;
    int m_bAngleApplied = 0;
    CStringArray m_arrValues;
    int m_bKeepAspect = 1;
    int m_bTransparent = 0;
    COLORREF m_crTransparent = 0x00FFFFFF;
    int m_bRoundCorner = 0;
    BYTE m_byAntiFake = AntiFakeNone;
    COLORREF m_crAntiFake = 0x00FF0000;
    int m_bAntiFakeAlternate = 0;
    BYTE m_byAntiFakeColorful = 0;
    int m_nRoundDivisor = 4;
    int m_bEnhancedTrans = 0;
    CStaticImage* m_pCurImage = nullptr;
    CArrayOf<CStaticImage*> m_arrImages;
    COLORREF m_crKeyHigh = 0;
    COLORREF m_crKeyLow = 0;

private:
    // The record after the scale, in its order.
    template <typename Self>
    static auto StoredFields(Self& o) {
        return std::tie(o.m_strFieldName, o.m_nFieldType, o.m_byStorage, o.m_bFileNameMode,
                        o.m_strFolder, o.m_strFormat, o.m_bOwnTable, o.m_strOwnTable,
                        o.m_bKeepAspect, o.m_bTransparent, o.m_bRoundCorner, o.m_bIdCardPhoto,
                        o.m_nReserved, o.m_rect, o.m_byAntiFake, o.m_byAntiFakeColorful,
                        o.m_crAntiFake, o.m_bAntiFakeAlternate, o.m_crTransparent, o.m_nAngle);
    }

    // Appends empty slots until record has one.
    void GrowSlots(int record);
    // A new, reset record picture with the object's rectangles and look, stored in slot
    // record; null when no picture could be made.
    CStaticImage* MakeRecordPicture(int record);
    void DrawPlaceholder(CDC* dc);
    void DrawAntiFake(CDC* dc);
    void DestroyPicture(int slot);

    // Photo loading and saving by storage mode (DynamicImagePhotos.cpp).
    int LoadColumnPhoto(const FieldPtr& field, CStaticImage* picture);
    int LoadFilePhoto(const _RecordsetPtr& records, int record, CStaticImage* picture);
    int SaveColumnPhoto(const _RecordsetPtr& records, CDBInfo* dbInfo, CStaticImage* picture);
    int SaveFullPathPhoto(const _RecordsetPtr& records, CDBInfo* dbInfo, CStaticImage* picture,
                          int* fatal);
    int SaveFileNamePhoto(const _RecordsetPtr& records, CDBInfo* dbInfo, CStaticImage* picture);
    // The picture file of a file name: false when the name would leave the folder.
    bool FileNamePath(const CString& name, CString& path) const;
    FieldPtr FindBoundField(const _RecordsetPtr& records) const;
};
