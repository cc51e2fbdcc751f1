#pragma once
// The one conversion between Unicode text and the GBK bytes of documents, records,
// INI files and device buffers. Characters outside GBK travel as GB18030 four-byte
// sequences, so every character survives a round trip.

#include <string>
#include <string_view>

#include "platform/core/CString.h"

std::string GbkEncode(const CString& text);

// Decodes every byte of the input; a byte that starts no valid sequence becomes U+FFFD.
CString GbkDecode(std::string_view bytes);

// A GBK lead byte: the first byte of a two- or four-byte sequence.
constexpr bool IsGbkLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

// Length of the sequence that starts at bytes[i]: 1, 2 or 4, never past the end.
std::size_t GbkSequenceLength(std::string_view bytes, std::size_t i);
