/*
 * Samples a video frame straight into an RGB image of the asked size, so the conversion work
 * follows the output size and not the frame's. The 4:2:0 layouts are mapped and read through a
 * column table computed once for the whole image, then converted pixel by pixel in integer
 * arithmetic. Other layouts take Qt's conversion and a smooth scale. Both paths stretch to the
 * given size, so keeping the aspect ratio is up to the caller.
 */
#include "ui/video/frame_scaler.h"

#include <QVideoFrame>
#include <algorithm>
#include <vector>

namespace velorix {

namespace {

inline uchar clamp8(int v)
{
    return uchar(std::clamp(v, 0, 255));
}

// BT.601 studio range to RGB, in 8.8 fixed point.
inline QRgb yuvToRgb(int y, int u, int v)
{
    // 298/256 stretches the luma range 16..235 to 0..255: y = 235 with neutral chroma gives 219 *
    // 298 = 65262, and (65262 + 128) >> 8 = 255. The 128 added before each shift rounds to
    // nearest.
    const int c = (y - 16) * 298;
    const int d = u - 128;
    const int e = v - 128;
    return qRgb(clamp8((c + 409 * e + 128) >> 8), clamp8((c - 100 * d - 208 * e + 128) >> 8),
                clamp8((c + 516 * d + 128) >> 8));
}

} // namespace

QImage frameImageAtSize(const QVideoFrame &source, const QSize &size)
{
    if (!source.isValid() || size.isEmpty())
        return {};
    const QVideoFrameFormat::PixelFormat format = source.pixelFormat();
    const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
    const bool semiPlanar = format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    if (!planar && !semiPlanar) {
        const QImage full = source.toImage();
        return full.isNull() ? QImage() : full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QVideoFrame frame(source);
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    const int w = frame.width();
    const int h = frame.height();
    QImage out(size, QImage::Format_RGB32);
    // Which source column and row each output pixel samples.
    std::vector<int> xs(size.width());
    // The w / 2 term aims at the middle of the source span: from 1920 to 640 columns, x = 0 reads
    // column 1 and x = 1 reads column 4.
    for (int x = 0; x < size.width(); ++x)
        xs[x] = std::min(w - 1, int((qint64(x) * w + w / 2) / size.width()));
    const uchar *yPlane = frame.bits(0);
    const int yStride = frame.bytesPerLine(0);
    // Both formats put V before U, as whole planes in YV12 and within each byte pair in NV21.
    const bool swapUv = format == QVideoFrameFormat::Format_YV12 || format == QVideoFrameFormat::Format_NV21;
    for (int row = 0; row < size.height(); ++row) {
        const int sy = std::min(h - 1, int((qint64(row) * h + h / 2) / size.height()));
        const uchar *yLine = yPlane + sy * yStride;
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(row));
        if (planar) {
            const uchar *uLine = frame.bits(swapUv ? 2 : 1) + (sy / 2) * frame.bytesPerLine(swapUv ? 2 : 1);
            const uchar *vLine = frame.bits(swapUv ? 1 : 2) + (sy / 2) * frame.bytesPerLine(swapUv ? 1 : 2);
            for (int x = 0; x < size.width(); ++x) {
                const int sx = xs[x];
                dst[x] = yuvToRgb(yLine[sx], uLine[sx / 2], vLine[sx / 2]);
            }
        } else {
            const uchar *uvLine = frame.bits(1) + (sy / 2) * frame.bytesPerLine(1);
            for (int x = 0; x < size.width(); ++x) {
                const int sx = xs[x];
                // Two neighbouring columns share one chroma pair, which starts on an even byte: sx
                // = 5 reads bytes 4 and 5.
                const uchar *uv = uvLine + (sx / 2) * 2;
                dst[x] = swapUv ? yuvToRgb(yLine[sx], uv[1], uv[0]) : yuvToRgb(yLine[sx], uv[0], uv[1]);
            }
        }
    }
    frame.unmap();
    return out;
}

} // namespace velorix
