/*
 * Lists the font sizes and fills a box from them, keeping each height in the client-data pointer
 * itself, so no height needs memory of its own.
 */
#include "common/FontSizes.h"

#include <wx/ctrlsub.h>

#include <cstdint>

const std::array<FontSizeName, 13> g_fontSizeNames = {{
    {"初号", -56},
    {"小初", -48},
    {"一号", -35},
    {"小一", -32},
    {"二号", -29},
    {"小二", -24},
    {"三号", -21},
    {"小三", -20},
    {"四号", -19},
    {"小四", -16},
    {"五号", -14},
    {"六号", -10},
    {"小六", -9},
}};

void ConstructFont(wxItemContainer* box) {
    for (const FontSizeName& size : g_fontSizeNames)
        box->Append(wxString::FromUTF8(size.name),
                    reinterpret_cast<void*>(static_cast<std::intptr_t>(size.height)));
}

int FontSizeItemHeight(const wxItemContainer* box, unsigned int item) {
    // Undoes the casts of ConstructFont; intptr_t keeps the sign, so -16 comes back as -16.
    return static_cast<int>(reinterpret_cast<std::intptr_t>(box->GetClientData(item)));
}
