#pragma once
// Command ids as wx accepts them. wx refuses menu and tool ids from 0x7FFF up, where
// the framework's own commands (0xE100 New and up) and some of the program's lie;
// those move down by 0x8000, into a range that no other command uses.

constexpr int WxCommandId(int windowsId) {
    return windowsId < 0x8000 ? windowsId : windowsId - 0x8000;
}

static_assert(WxCommandId(57600) == 24832 && WxCommandId(4054) == 4054);
