// A failed write must fail the save and leave no half-written stream behind.

#include <gtest/gtest.h>

#include "objects/BackGround.h"
#include "objects/SimpleObj.h"
#include "objects/StaticImage.h"
#include "objects/StaticText.h"
#include "objects/StreamRecord.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

// A stream that takes only so many bytes, as a full disk or a broken medium would.
class CShortStream : public IStream {
public:
    // Takes over the real stream; room is the number of bytes the stream accepts in total, not per
    // write.
    CShortStream(IStreamPtr real, DWORD room) : m_real(std::move(real)), m_room(room) {}
    StgResult Read(void* buffer, DWORD count, DWORD* read) override {
        return m_real->Read(buffer, count, read);
    }
    // The part that fits still reaches the real stream, so a failed write does leave bytes behind
    // for the caller to clear up. With room for 20, a write of 116 bytes stores 20 and returns
    // MediumFull, and the next non-empty write stores nothing.
    StgResult Write(const void* data, DWORD count, DWORD* written) override {
        const DWORD taken = std::min(count, m_room);
        m_room -= taken;
        m_real->Write(data, taken, written);
        return taken == count ? StgResult::Ok : StgResult::MediumFull;
    }
    StgResult Stat(STATSTG* stat) override { return m_real->Stat(stat); }

private:
    IStreamPtr m_real;
    DWORD m_room;
};

// A side storage whose new streams run out of room after a few bytes.
class CFullStorage : public IStorage {
public:
    CFullStorage(IStorage* real, DWORD room) : m_real(real), m_room(room) {}
    // Each new stream gets the full room for itself, so a short record can succeed while a longer
    // picture beside it fails. When the real storage refuses, the caller's stream pointer is left
    // alone.
    StgResult CreateStream(const CString& name, DWORD mode, IStreamPtr* stream) override {
        IStreamPtr real;
        const StgResult result = m_real->CreateStream(name, mode, &real);
        if (result == StgResult::Ok)
            *stream = std::make_unique<CShortStream>(std::move(real), m_room);
        return result;
    }
    // Only streams made by CreateStream are limited; one that is opened comes straight from the
    // real storage.
    StgResult OpenStream(const CString& name, DWORD mode, IStreamPtr* stream) override {
        return m_real->OpenStream(name, mode, stream);
    }
    StgResult CreateStorage(const CString& name, DWORD mode, IStoragePtr* storage) override {
        return m_real->CreateStorage(name, mode, storage);
    }
    StgResult OpenStorage(const CString& name, DWORD mode, IStoragePtr* storage) override {
        return m_real->OpenStorage(name, mode, storage);
    }
    StgResult DestroyElement(const CString& name) override { return m_real->DestroyElement(name); }
    StgResult EnumElements(std::vector<STATSTG>* elements) override {
        return m_real->EnumElements(elements);
    }
    StgResult Stat(STATSTG* stat) override { return m_real->Stat(stat); }
    StgResult Commit() override { return m_real->Commit(); }
    // Release and Abandon do not reach the real storage, because the test's CSideFile still needs
    // it to count the elements afterwards.
    StgResult Release() override { return StgResult::Ok; }
    StgResult Abandon() override { return StgResult::Ok; }

private:
    // Borrowed, never freed here; it must outlive this wrapper.
    IStorage* m_real;
    DWORD m_room;
};

// Counts the entries at the top level of the storage. Zero means that neither a record nor a
// picture stream was left.
std::size_t ElementCount(IStorage* storage) {
    std::vector<STATSTG> elements;
    storage->EnumElements(&elements);
    return elements.size();
}

TEST(SaveFailure, RecordObjectsFailWithoutTrace) {
    CSimpleObj shape;
    shape.m_byType = CardObjectRectangle;
    CStaticText text;
    for (CBaseObject* object : std::initializer_list<CBaseObject*>{&shape, &text}) {
        // A new file for each object, so that a leftover of the first cannot be taken for one of
        // the second.
        CSideFile file;
        CFullStorage full(file.Side(), 20);
        // Starting at 3 rather than 0 also shows up a failed save that resets the counter.
        int counter = 3;
        EXPECT_EQ(object->SaveToDoc(&full, counter, 0), 0);
        EXPECT_EQ(counter, 3);
        EXPECT_TRUE(object->m_strStreamName.empty());
        // The object must still count as unsaved, or a later save could pass it over.
        EXPECT_EQ(object->m_bModified, 1);
        EXPECT_EQ(ElementCount(file.Side()), 0u);
    }
}

TEST(SaveFailure, PicturesFailWithoutTrace) {
    CSideFile file;
    const std::string path = WritePicture(file.Folder(), "p.png", RGB(1, 2, 3), 400, 400);
    CBackGround bk;
    bk.m_byBkMode = 0;
    bk.m_strFilePath = CString::FromUTF8(path);
    CStaticImage image;
    ASSERT_TRUE(image.LoadImageA(CString::FromUTF8(path)));
    // Room for the records but not for the pictures.
    CFullStorage full(file.Side(), 150);
    int counter = 0;
    EXPECT_EQ(bk.SaveToDoc(&full, counter, 0), 0);
    EXPECT_EQ(image.SaveToDoc(&full, counter, 0), 0);
    EXPECT_EQ(counter, 0);
    // The picture stream's name may only be taken over once the picture is written; otherwise the
    // object would point to a stream that does not exist.
    EXPECT_TRUE(image.m_strImageStream.empty());
    EXPECT_EQ(ElementCount(file.Side()), 0u);
}

TEST(SaveFailure, BackgroundKeepsTheRecordItNeverReached) {
    CSideFile file;
    CBackGround bk;
    // Mode 1 saves a plain colour and needs no picture, so this first save succeeds and gives a
    // record to compare with.
    bk.m_byBkMode = 1;
    bk.m_crColor = RGB(10, 20, 30);
    int counter = 0;
    ASSERT_EQ(bk.SaveToDoc(file.Side(), counter, 0), 1);
    std::string before;
    ASSERT_TRUE(ReadStorageStream(file.Side(), "bk", before));

    // A picture background whose file is gone and that holds no picture cannot be written.
    bk.m_byBkMode = 0;
    bk.m_strFilePath = CString::FromUTF8(file.Folder().File("gone.png"));
    // The save has to find out that it has no picture before it touches the "bk" stream. Comparing
    // the bytes shows that the old record was neither removed nor cut short.
    EXPECT_EQ(bk.SaveToDoc(file.Side(), counter, 0), 0);
    std::string after;
    ASSERT_TRUE(ReadStorageStream(file.Side(), "bk", after)) << "the document's record stays";
    EXPECT_EQ(after, before);
}

}  // namespace
