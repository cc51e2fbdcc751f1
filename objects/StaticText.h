#pragma once
// Fixed text on a card, and the text engine of the whole text family: the display text
// with its inserted spaces, measuring and sizing the box from the font, drawing at four
// angles and three alignments with character extra and a wrap after a fixed number of
// characters, and turning the box with the text.

#include "objects/BaseObject.h"

// Items of the text menu.
namespace MenuItems {
inline constexpr UINT ID_ROTATE_90 = 4148;
inline constexpr UINT ID_ROTATE_180 = 4149;
inline constexpr UINT ID_ROTATE_270 = 4150;
}  // namespace MenuItems

class CStaticText : public CBaseObject {
public:
    explicit CStaticText(IObjectView* parent = nullptr);
    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    void SetFont(LOGFONTA font) override;
    void Update() override;
    void Destory() override;
    int SaveToDoc(IStorage* storage, int& counter, int keepModified) override;
    int LoadFromDoc(IStorage* storage, CString streamName, float version) override;
    int Copy(CBaseObject* source) override;
    CSize GetDefaultSize() override;
    IObjectMenu* OnContextMenu(IObjectMenu* menu) override;
    int SetRect(CRect rect, int force) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnDraw(CDC* dc) override;
    void WriteRecord(CRecordWriter& out) const override;
    BOOL ReadRecord(CRecordReader& in) override;

    virtual void ResetRectByFont(CString text);
    virtual void SetSpace(int on, int count);
    virtual CString GetEmptyLabel();

    void SetTextAndSpan(CString text, int charExtra);
    // The font's size in points at m_nLogPixelsY, truncated toward zero.
    int FontPoints() const;
    void Rotate();
    void UnRotate();
    CSize CalTextArea(const LOGFONTA* font, CString text, int charExtra);
    CRect GetDrawTextRect(CDC* dc, CString text);
    void CalLogFont(CRect rect, LOGFONTA* font);

    // The text with a line feed after every n characters, none after the last line, and
    // the number of lines it makes.
    static CString WrapText(const CString& text, int n, int& lines);

    CString m_strText;
    CString m_strDisplay;
    int m_nRotation = 0;
    int m_nCharExtra = 0;
    int m_nAlign = 1;
    int m_bSpan = 0;
    int m_nSpanCount = 0;
    int m_bWrap = 0;
    int m_nCharsPerLine = 0;
    // The resolution the point size is reckoned at: the 96-dpi reference screen, so the
    // size shown does not depend on the device the text was last drawn on.
    int m_nLogPixelsY = 96;

private:
    CString Shown();
    void SetBox(CRect proposal);
};
