#pragma once

#include <QImage>
#include <QSize>

class QVideoFrame;

namespace velorix {

// The frame as an image of `size` pixels, converted from its planes straight at that size: a
// 1080p frame shown in a 700-pixel-wide picture costs the 700-pixel conversion, not the full one
// followed by a downscale. The planar and semi-planar 4:2:0 formats the decoders give (I420, YV12,
// NV12, NV21) are converted here (BT.601, studio range, nearest sample); any other format goes
// through Qt's own conversion, then is scaled. A null image when the frame cannot be read.
QImage frameImageAtSize(const QVideoFrame &frame, const QSize &size);

} // namespace velorix
