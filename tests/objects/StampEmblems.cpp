/*
 * Writes two small emblem bitmaps into the Image folder beside the program, creating the folder if
 * needed. A file that already exists is kept, so repeated calls do not write it again.
 */
#include "tests/objects/StampEmblems.h"

#include <filesystem>

#include "common/ProgramFolder.h"
#include "platform/gdi/ImageCodec.h"

void EnsureStampEmblems() {
    const std::filesystem::path folder = (GetExeFolder() + "Image").ToStdString(wxConvUTF8);
    std::filesystem::create_directories(folder);
    CPixelBuffer emblem(40, 40);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            emblem.SetPixel(x, y, RGB(0, 160, 0));
    for (const char* name : {"country.bmp", "part.bmp"})
        if (!std::filesystem::exists(folder / name))
            EncodePictureFile(emblem, PictureFormat::Bmp,
                              CString::FromUTF8((folder / name).string()));
}
