/*
 * Reads the dotted streams of one side storage into memory and hands their bytes to the base class
 * for decoding.
 */
#include "objects/SidePicturesAhead.h"

#include <string>

#include "objects/StreamRecord.h"

namespace {

// Picture streams carry an extension ("3.jpg", "bk.bmp"); records never do.
std::vector<std::vector<BYTE>> PictureStreams(IStorage* side) {
    std::vector<std::vector<BYTE>> pictures;
    std::vector<STATSTG> elements;
    // A null side or a failed enumeration gives an empty list.
    if (!side || side->EnumElements(&elements) != StgResult::Ok)
        return pictures;
    for (const STATSTG& element : elements) {
        std::string bytes;
        // A stream that cannot be read is skipped, so positions in the list need not match those
        // in the storage.
        if (element.type == STGTY_STREAM && element.pwcsName.Contains(".") &&
            ReadStorageStream(side, element.pwcsName, bytes))
            pictures.emplace_back(bytes.begin(), bytes.end());
    }
    return pictures;
}

}  // namespace

CSidePicturesAhead::CSidePicturesAhead(IStorage* side)
    : CPicturesDecodedAhead(PictureStreams(side)) {}
