// Record functions of Windows metafiles, shared by the writer and the reader.
#pragma once

#include <cstdint>

namespace brisel::wmf {

constexpr uint16_t EOF_RECORD = 0x0000;
constexpr uint16_t SAVEDC = 0x001E;
constexpr uint16_t CREATEPALETTE = 0x00F7;
constexpr uint16_t SETBKMODE = 0x0102;
constexpr uint16_t SETMAPMODE = 0x0103;
constexpr uint16_t SETROP2 = 0x0104;
constexpr uint16_t SETPOLYFILLMODE = 0x0106;
constexpr uint16_t RESTOREDC = 0x0127;
constexpr uint16_t SELECTOBJECT = 0x012D;
constexpr uint16_t SETTEXTALIGN = 0x012E;
constexpr uint16_t DIBCREATEPATTERNBRUSH = 0x0142;
constexpr uint16_t DELETEOBJECT = 0x01F0;
constexpr uint16_t CREATEPATTERNBRUSH = 0x01F9;
constexpr uint16_t SETBKCOLOR = 0x0201;
constexpr uint16_t SETTEXTCOLOR = 0x0209;
constexpr uint16_t SETWINDOWORG = 0x020B;
constexpr uint16_t SETWINDOWEXT = 0x020C;
constexpr uint16_t SETVIEWPORTORG = 0x020D;
constexpr uint16_t SETVIEWPORTEXT = 0x020E;
constexpr uint16_t LINETO = 0x0213;
constexpr uint16_t MOVETO = 0x0214;
constexpr uint16_t CREATEPENINDIRECT = 0x02FA;
constexpr uint16_t CREATEFONTINDIRECT = 0x02FB;
constexpr uint16_t CREATEBRUSHINDIRECT = 0x02FC;
constexpr uint16_t POLYGON = 0x0324;
constexpr uint16_t POLYLINE = 0x0325;
constexpr uint16_t ELLIPSE = 0x0418;
constexpr uint16_t RECTANGLE = 0x041B;
constexpr uint16_t POLYPOLYGON = 0x0538;
constexpr uint16_t TEXTOUT = 0x0521;
constexpr uint16_t CREATEREGION = 0x06FF;
constexpr uint16_t EXTTEXTOUT = 0x0A32;

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t SYMBOL_CHARSET = 2;
constexpr uint8_t CLIP_STROKE_PRECIS = 2;

// Words of the metafile header that follows the placeable header.
constexpr int kHeaderWords = 9;

}  // namespace brisel::wmf
