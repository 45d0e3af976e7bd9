#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// The prepared pictures' storage: pixels as runs of equal pixels, opaque (RGB32) or with
// premultiplied alpha. The
// pictures are flat colour with thin drawn edges, so the runs are few and turning them back
// into pixels costs a fill per run, far less than inflating a PNG of the same picture.
//
// Layout (little-endian 32-bit words): magic, width, height, QImage::Format, then for each run
// its length in pixels and its pixel; runs go on from one row into the next.
namespace PixelRuns {

QByteArray encode(const QImage &image);
// A null image when the data is not a complete, consistent set of runs.
QImage decode(QByteArrayView data);

} // namespace PixelRuns
