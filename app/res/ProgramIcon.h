#pragma once

#include <wx/image.h>

// The program's icon, drawn at the asked size: a card with a photo and text lines.
wxImage ProgramIconImage(int size);
