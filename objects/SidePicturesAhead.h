#pragma once
// The pictures of a side storage, decoded ahead on worker threads while the side's
// objects are read one after the other.

#include "common/imaging/PicturesDecodedAhead.h"
#include "platform/storage/IStorage.h"

class CSidePicturesAhead : public CPicturesDecodedAhead {
public:
    explicit CSidePicturesAhead(IStorage* side);
};
