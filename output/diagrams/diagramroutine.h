// The one contract of every diagram routine (polar, cartesian, table, isolux, UGR, …):
//
//   void DrawX(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
//              bool print, Settings &settings, Rect &frame);
//
// record: the distribution drawn. target: any device context (painter, WMF, recording); the
// routine never asks which. page: the page rectangle in twips. metafile: the target is a
// metafile (text is measured apart, the frame becomes the file's window). print: the target is
// the printer or its preview (white label boxes, nothing the data sheet shows elsewhere).
// settings: the diagram's settings record. frame: in, where to draw (twips); out, the
// rectangle actually used, for sizing a metafile or placing the next item.
//
// A routine makes its own DrawingSurface on the target with the measure flag equal to `metafile`,
// calls SetMetafileMapping first in metafile mode, draws, and destroys the DrawingSurface before it
// returns.
#pragma once

#include "output/surface/drawingsurface.h"

namespace brisel {

class PhotometricRecord;

template <class Settings>
using DiagramRoutine = void (*)(PhotometricRecord &record, DeviceContext &target, const Rect &page,
                                 bool metafile, bool print, Settings &settings, Rect &frame);

// Anisotropic mapping with the frame's size as window extent and origin (0, 0), so that any
// program playing the metafile scales the picture to its own rectangle.
inline void SetMetafileMapping(DrawingSurface &dc, const Rect &frame)
{
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetWindowExt(frame.Width(), frame.Height());
    dc.SetWindowOrg(0, 0);
}

}  // namespace brisel
