// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ArrowScale.h"
#include "Buoyancy.h"
#include "Densities.h"

#include <QString>

// Page 9's experiment: one litre of a material left in a liquid. It floats with the share of its
// volume under the surface that the densities give, or sinks; its weight and the buoyancy, in
// newtons, come with the scale their arrows are drawn to and the words that describe it.
class BodyInLiquid
{
public:
    explicit BodyInLiquid(Material material = Material::Madera, Liquid liquid = Liquid::Agua);

    Material material() const { return m_material; }
    Liquid liquid() const { return m_liquid; }
    void setMaterial(Material material);
    void setLiquid(Liquid liquid);

    const Immersion &immersion() const { return m_immersion; }
    // The weight and the buoyancy on one scale (the larger of the two at full length).
    ArrowScale arrowScale() const;

    // "El hierro se hunde en el agua: su peso, 77,2 N, es mayor que el empuje, 9,8 N. …"
    QString description() const;
    // The outcome in a few words, for the figure's label: "Se hunde", "Flota con el 50 %
    // sumergido".
    QString outcomeLabel() const;

private:
    void update();

    Material m_material;
    Liquid m_liquid;
    Immersion m_immersion;
};
