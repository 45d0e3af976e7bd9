// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextRecorder.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPaintEngine>
#include <QTransform>

namespace {

// Takes every primitive untransformed (all features), draws none, and keeps the texts.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // The flag marks a changed transform; the copy kept then serves the texts that follow
        // until the next change.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }

    void drawTextItem(const QPointF &baseline, const QTextItem &item) override
    {
        // The point given is the left end of the baseline, not a corner: with baseline (10, 50),
        // ascent 12, descent 3 and width 40 the box is 40 by 15, its top at 38.
        const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        const qreal capHeight = QFontMetricsF(item.font()).capHeight();
        // Mapping an upright line takes in the transform's scale but not its shift: capitals 10
        // units high at scale 0.5 give 5 px.
        texts.append({item.text(), m_transform.mapRect(box),
                      m_transform.map(QLineF(0, 0, 0, capHeight)).length()});
    }

    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawImage(const QRectF &, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    { }

    QList<TextRecorder::Text> texts;

private:
    QTransform m_transform;
};

} // namespace

TextRecorder::TextRecorder(QSize size)
    : m_size(size)
    , m_engine(std::make_unique<RecordingEngine>())
{ }

// Defaulted here, where QPaintEngine is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete it.
TextRecorder::~TextRecorder() = default;

QPaintEngine *TextRecorder::paintEngine() const
{
    return m_engine.get();
}

const QList<TextRecorder::Text> &TextRecorder::texts() const
{
    // The cast relies on the constructor, which puts a RecordingEngine in m_engine. The reference
    // is to the engine's own list, so clear() empties it for the caller too.
    return static_cast<RecordingEngine *>(m_engine.get())->texts;
}

void TextRecorder::clear()
{
    static_cast<RecordingEngine *>(m_engine.get())->texts.clear();
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Must agree with the 96 dpi given below: 960 px are 10 inches, 254 mm.
        return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
