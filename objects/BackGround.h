#pragma once
// The background of one card side: a colour, or a picture stretched over the card. It
// always lives in the stream "bk" of its side storage, its picture in a stream beside it.

#include <vector>

#include "common/imaging/ImageOper.h"
#include "objects/BaseObject.h"

class CBackGround : public CBaseObject {
public:
    explicit CBackGround(IObjectView* parent = nullptr);
    ~CBackGround() override;

    int OnOpenFile();
    int OnSetBkColor();
    void SetNoImage() { m_bModified = 1; }
    // The picture stream name for a picture file: "bk" and the file's extension.
    static CString PictureStreamName(const CString& filePath);

    void Destory() override;
    void AddStreamNames(std::set<CString>& names) const override;
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    int SetRect(CRect rect, int force) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnDraw(CDC* dc) override;

    BYTE m_byBkMode = 1;
    CString m_strFilePath;
    CString m_strImageStream;
    CImageOper* m_pImage = nullptr;
    int m_bSnapshot = 0;

private:
    // recordReplaced tells whether "bk" was written anew, so that a failure may remove it.
    int SavePicture(IStorage* storage, int keepModified, CRecordWriter& record,
                    bool& recordReplaced);
    BOOL PictureBytes(std::vector<BYTE>& bytes, CString& streamName);
    BOOL DocumentPictureBytes(std::vector<BYTE>& bytes, CString& streamName);
    int LoadPicture(IStorage* storage, CRecordReader& in);
    int SaveSnapshotPicture(IStorage* storage);
    int LoadSnapshotPicture(IStorage* storage, const CString& path);
    void TakePicture(CImageOper* picture);

    // The held picture's bytes as the document stores them, under their stream name, so
    // that every save writes the same bytes, also when the document's file went away.
    std::vector<BYTE> m_storedPicture;
    CString m_strStoredPicture;
};
