#pragma once
// The ribbon's button pictures, drawn in code: a tile in the category's colour with a
// simple white mark that differs from one button to the next.

#include <wx/bitmap.h>

// The picture of button `button` of category `category`, `size` pixels square (16 or 32).
wxBitmap RibbonGlyph(int category, int button, int size);
