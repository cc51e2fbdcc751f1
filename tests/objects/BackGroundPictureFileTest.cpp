// A background whose picture file became a folder or a pipe saves the picture it holds
// instead of waiting on the pipe or storing whatever the path gives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "objects/BackGround.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/ui/ScriptedPromptService.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

TEST(BackGroundPictureFile, PathThatIsNoLongerAFileSavesTheHeldPicture) {
    // The replace function puts something that is not a regular file at the path the picture came
    // from, and returns whether that worked.
    struct Case {
        const char* what;
        bool (*replace)(const std::string& path);
    };
    const Case cases[] = {
        {"folder", [](const std::string& path) { return std::filesystem::create_directory(path); }},
        {"fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
    };
    // The picture is chosen while the file is still good, so the background holds it decoded
    // before the path changes. With the pipe, nobody ever writes to the other end, so an ordinary
    // blocking open for reading would hang the test rather than fail it.
    for (const Case& c : cases) {
        CSideFile file;
        const std::string path = WritePicture(file.Folder(), "logo.png", RGB(200, 0, 0));
        CBackGround bk;
        bk.SetRect(CRect(0, 0, 856, 540), 0);
        CScriptedPromptService prompts;
        prompts.AnswerFile(CString::FromUTF8(path));
        ASSERT_EQ(bk.OnOpenFile(), 1) << c.what;
        ASSERT_EQ(std::remove(path.c_str()), 0) << c.what;
        ASSERT_TRUE(c.replace(path)) << c.what;

        int counter = 0;
        ASSERT_EQ(bk.SaveToDoc(file.Side(), counter, 0), 1) << c.what;
        // The original PNG bytes can no longer be read, so the held pixels are encoded as a BMP
        // and the stream name follows that format, not the extension of the path.
        EXPECT_EQ(bk.m_strImageStream, "bk.bmp") << c.what;
        file.Reopen();
        EXPECT_FALSE(file.HasStream("bk.png")) << c.what;
        const std::string stored = file.StreamBytes("bk.bmp");
        // Decoding the stored stream shows that it is the chosen picture, by its width of 20 and
        // its red colour.
        const std::optional<CPixelBuffer> picture =
            DecodePicture(std::span(reinterpret_cast<const BYTE*>(stored.data()), stored.size()));
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(picture->Width(), 20) << c.what;
        EXPECT_EQ(picture->GetPixel(3, 3), RGB(200, 0, 0)) << c.what;
    }
}

}  // namespace
