/*
 * Gives names to the one-byte codes by which the selectors tell keys and mouse actions apart, so
 * that a single KeyCode can carry either. Codes above 127 turn negative in a plain char where char
 * is signed, so keep and compare them as KeyCode.
 */
#pragma once
// One-byte key codes of the selectors: ASCII for ordinary keys, 128 + scan code for most
// extended keys, scan code + 6 for scan codes 80h..8Ch, and the mouse as keys 128..133.
#include <cstdint>

namespace brixel {

using KeyCode = std::uint8_t;

namespace key {
// These are the ASCII control codes, so they equal the characters the keys type.
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Enter = 13;
inline constexpr KeyCode Esc = 27;
inline constexpr KeyCode Space = 32;

// The mouse takes the six codes just below the extended keys named here, which start at 143.
inline constexpr KeyCode MouseUp = 128;
inline constexpr KeyCode MouseDown = 129;
inline constexpr KeyCode MouseLeft = 130;
inline constexpr KeyCode MouseRight = 131;
inline constexpr KeyCode RightButton = 132;
inline constexpr KeyCode LeftButton = 133;

// Scan code 15 gives 128 + 15 = 143. The Alt letters follow the keyboard rows, not the alphabet: Q
// to P are scan codes 16 to 25, A to L 30 to 38 and Z to M 44 to 50, hence the gaps between the
// rows.
inline constexpr KeyCode ShiftTab = 143;
inline constexpr KeyCode AltQ = 144;
inline constexpr KeyCode AltW = 145;
inline constexpr KeyCode AltE = 146;
inline constexpr KeyCode AltR = 147;
inline constexpr KeyCode AltT = 148;
inline constexpr KeyCode AltY = 149;
inline constexpr KeyCode AltU = 150;
inline constexpr KeyCode AltI = 151;
inline constexpr KeyCode AltO = 152;
inline constexpr KeyCode AltP = 153;
inline constexpr KeyCode AltA = 158;
inline constexpr KeyCode AltS = 159;
inline constexpr KeyCode AltD = 160;
inline constexpr KeyCode AltF = 161;
inline constexpr KeyCode AltG = 162;
inline constexpr KeyCode AltH = 163;
inline constexpr KeyCode AltJ = 164;
inline constexpr KeyCode AltK = 165;
inline constexpr KeyCode AltL = 166;
inline constexpr KeyCode AltZ = 172;
inline constexpr KeyCode AltX = 173;
inline constexpr KeyCode AltC = 174;
inline constexpr KeyCode AltV = 175;
inline constexpr KeyCode AltB = 176;
inline constexpr KeyCode AltN = 177;
inline constexpr KeyCode AltM = 178;

// F1 has scan code 59, so 128 + 59 = 187, and the others follow in order.
inline constexpr KeyCode F1 = 187;
inline constexpr KeyCode F2 = 188;
inline constexpr KeyCode F3 = 189;
inline constexpr KeyCode F4 = 190;
inline constexpr KeyCode F5 = 191;
inline constexpr KeyCode F6 = 192;
inline constexpr KeyCode F7 = 193;
inline constexpr KeyCode F8 = 194;
inline constexpr KeyCode F9 = 195;
inline constexpr KeyCode F10 = 196;

// Scan codes 71 to 83; the skipped values 202, 204 and 206 belong to the minus, 5 and plus keys of
// the number pad.
inline constexpr KeyCode Home = 199;
inline constexpr KeyCode Up = 200;
inline constexpr KeyCode PgUp = 201;
inline constexpr KeyCode Left = 203;
inline constexpr KeyCode Right = 205;
inline constexpr KeyCode End = 207;
inline constexpr KeyCode Down = 208;
inline constexpr KeyCode PgDn = 209;
inline constexpr KeyCode Ins = 210;
inline constexpr KeyCode Del = 211;

// Alt and Ctrl combinations have scan codes of their own: Alt-F1 is 104, giving 232.
inline constexpr KeyCode AltF1 = 232;
inline constexpr KeyCode AltF2 = 233;
inline constexpr KeyCode AltF7 = 238;
inline constexpr KeyCode CtrlLeft = 243;
inline constexpr KeyCode CtrlRight = 244;
inline constexpr KeyCode CtrlEnd = 245;
inline constexpr KeyCode CtrlHome = 247;
}  // namespace key

}  // namespace brixel
