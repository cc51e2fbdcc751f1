#pragma once
// The picture file-open dialog that the background and the images share.

#include "platform/core/CString.h"

// The chosen path; empty when the operator cancels.
CString ChoosePictureFile();

// The message shown when a chosen picture cannot be decoded.
CString PictureOpenFailedText();
