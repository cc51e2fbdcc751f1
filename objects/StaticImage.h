#pragma once
// A fixed picture on a card: fitted into its rectangle, kept in proportion while resizing,
// turned, clipped, keyed out by colour and rounded at the corners. It stores itself in an
// object stream with the picture in a stream beside it (StaticImageStorage.cpp).

#include "common/imaging/ImageOper.h"
#include "objects/BaseObject.h"

enum StaticImageState : BYTE {
    ImageStatePending = 0,
    ImageStateStored = 1,
    ImageStateLinked = 2,
    ImageStateEmpty = 3,
    ImageStateDatabase = 4,
};

// Items of the picture menu, in a namespace of their own: the program names its commands
// itself.
namespace MenuItems {
inline constexpr UINT ID_IMAGE_COPY = 4124;
inline constexpr UINT ID_IMAGE_SELECT = 4125;
inline constexpr UINT ID_IMAGE_OPEN = 4126;
inline constexpr UINT ID_IMAGE_SAVEAS = 4127;
inline constexpr UINT ID_IMAGE_PASTE = 4128;
inline constexpr UINT ID_IMAGE_TRANSPARENT = 4129;
inline constexpr UINT ID_IMAGE_KEEPASPECT = 4130;
inline constexpr UINT ID_IMAGE_BRIGHTNESS = 4131;
inline constexpr UINT ID_IMAGE_BLACKWHITE = 4132;
inline constexpr UINT ID_IMAGE_RGB = 4133;
inline constexpr UINT ID_IMAGE_ROTATE_RIGHT = 4134;
inline constexpr UINT ID_IMAGE_ROTATE_LEFT = 4135;
inline constexpr UINT ID_IMAGE_FLIP_V = 4136;
inline constexpr UINT ID_IMAGE_FLIP_H = 4137;
inline constexpr UINT ID_IMAGE_ROUNDCORNER = 4138;
inline constexpr UINT ID_IMAGE_TRANSPARENT_RANGE = 4140;
}  // namespace MenuItems

// The folder beside a picture file that keeps its first unedited version.
inline constexpr const char* UneditedFolderName = "原始图";

class CStaticImage : public CBaseObject {
public:
    explicit CStaticImage(IObjectView* parent = nullptr);
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
    ~CStaticImage() override;

    void Update() override { OnSetScale(); }
    void Destory() override;
    int RemoveFromDoc(IStorage* storage, int keepName) override;
    void AddStreamNames(std::set<CString>& names) const override;
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    int Copy(CBaseObject* source) override;
    CSize GetDefaultSize() override;
    IObjectMenu* OnContextMenu(IObjectMenu* menu) override;
    BYTE GetDragOper(CRect bounds, CRect* proposed, BYTE dragMode) override;
    int SetRect(CRect rect, int force) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnDraw(CDC* dc) override;

    BOOL OnLoadFile(int reportFailure, const CString* path);
    BOOL LoadImageA(CString path);
    void Rotate(int angle);
    void CreateNewClipImageInfo(float scale, CRect selection);
    BOOL OnSetScale();
    CRect GetDrawRect() const { return m_rcDraw; }
    void SetMenuState(IObjectMenu* menu);
    void SetImageBitModified(BOOL modified) { m_bImageBitModified = modified; }
    BOOL ImageBitModifed() const { return m_bImageBitModified; }
    BOOL IsImageModified() const { return m_bImageModified; }
    CString GetFilePath() const { return m_strFilePath; }
    void Reset();
    BOOL SaveImage(IStorage* storage, IStream* objectStream, CString objectStreamName);
    // The picture stream's name for an object stream: the object stream's name and the
    // extension of the picture file, ".jpg" (what the stream holds) when it has none.
    CString PictureStreamName(const CString& objectStreamName) const;
    // Copies the file path once into the folder "原始图" beside it, then overwrites path
    // with the working picture; FALSE when the overwrite fails.
    BOOL KeepUneditedFile(const CString& path);

    CRect m_rcDraw;
    int m_nAngle = 0;
    CString m_strFilePath;
    int m_nRed = 128;
    int m_nBlue = 128;
    int m_nGreen = 128;
    int m_nBrightness = 100;
    int m_nContrast = 100;
    CString m_strImageStream;
    COLORREF m_crKeyHigh = 0;
    COLORREF m_crKeyLow = 0;
    BOOL m_bSnapshot = 0;
    CImageOper m_image;
    CImageOper m_imageUnedited;
    BOOL m_bKeepAspect = 1;
    BOOL m_bTransparent = 0;
    BOOL m_bRoundCorner = 0;
    BOOL m_bBlackWhite = 0;
    BYTE m_byImageState = ImageStateEmpty;
    BOOL m_bImageModified = 0;
    BOOL m_bImageBitModified = 0;
    CString m_strSourcePath;
    int m_nRoundDivisor = 4;
    BOOL m_bEnhancedTrans = 0;
    int m_nEnhancedRange = 50;
    COLORREF m_crEnhancedBack = RGB(255, 255, 255);
    CArrayOf<CPoint> m_arrSeedPoints;
    COLORREF m_crTransparent = RGB(255, 255, 255);
    BOOL m_bRotated = 0;
    BOOL m_bFlipH = 0;
    BOOL m_bFlipV = 0;
    // The pixels a stored picture had when it was read or last written: a picture that no
    // longer has them was edited and is written again.
    std::uint64_t m_nStoredFingerprint = 0;

private:
    BOOL TakePicture(const CString& path);
    void DrawPicture(CDC* dc);
    void WriteSettings(CRecordWriter& out) const;
    BOOL ReadSettings(CRecordReader& in, CString& pictureStream);
    BOOL LoadPicture(IStorage* storage, const CString& pictureStream);
    void ApplyEnhancedTransparency();
};
