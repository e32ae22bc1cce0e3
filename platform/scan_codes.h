#pragma once

#include <cstdint>

namespace platform {

// Set-1 scan codes. A release is the make code with the high bit set.
constexpr uint8_t ScanEsc = 0x01;
constexpr uint8_t ScanEnter = 0x1C;
constexpr uint8_t ScanCtrl = 0x1D;
constexpr uint8_t ReleaseBit = 0x80;
// Ctrl+Break ends with the break code of its E0 46 sequence.
constexpr uint8_t ScanBreakRelease = 0xC6;

constexpr char CharEnter = '\r';
constexpr char CharCtrlC = 0x03;

}  // namespace platform
