#pragma once
// The main frame's pictures, drawn by code and registered as the program's resources:
// the two image strips of the shortcuts bar ("BITMAP" 137 and 4019, 32 pixels an image)
// and the two workspace pictures behind the card ("PNG" 130 blue and 131 grey).

#include <wx/bitmap.h>

// Registers them; once is enough, later calls do nothing.
void RegisterFrameArtwork();

// The "BITMAP" resource of that id as a bitmap; invalid when there is none.
wxBitmap LoadResourceBitmap(int id);
