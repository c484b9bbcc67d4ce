#pragma once
// How long one drawn frame took, as instants in microseconds.

#include <QList>
#include <QtGlobal>
#include <functional>

struct FrameTiming {
    qint64 vsyncStart = 0;
    qint64 buildStart = 0;
    qint64 buildFinish = 0;
    qint64 rasterStart = 0;
    qint64 rasterFinish = 0;

    qint64 total() const { return rasterFinish - vsyncStart; }
    qint64 build() const { return buildFinish - buildStart; }
    qint64 raster() const { return rasterFinish - rasterStart; }
};

// Reports the timings of drawn frames, possibly several at once.
class FrameTimingSource {
public:
    using Listener = std::function<void(const QList<FrameTiming>&)>;
    virtual ~FrameTimingSource() = default;
    virtual void setListener(Listener listener) = 0;
};
