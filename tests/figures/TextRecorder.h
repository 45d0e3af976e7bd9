// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <memory>

class QPaintEngine;

// A paint device that draws nothing and keeps every text painted on it: what it says, the box
// it takes (its advance across, its ascent and descent up and down) and the height of its
// capitals, in the device's pixels, whatever the painter's transform. Paint a figure on it as
// the view does to see where its lettering falls and how large.
class TextRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QRectF box;
        qreal capHeight = 0;
    };

    explicit TextRecorder(QSize size);
    ~TextRecorder() override;

    QPaintEngine *paintEngine() const override;
    const QList<Text> &texts() const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<QPaintEngine> m_engine;
};
