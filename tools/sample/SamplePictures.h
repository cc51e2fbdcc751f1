#pragma once
// The pictures of the sample, drawn here: each holder's photo and the company emblem.

#include "platform/gdi/PixelBuffer.h"
#include "tools/sample/SamplePersons.h"

// Head and shoulders in front of a plain background, as a passport photo is taken.
CPixelBuffer DrawPortrait(const PortraitLook& look, int width, int height);

// A round emblem: a gold star in a blue ring on white.
CPixelBuffer DrawEmblem(int size);
