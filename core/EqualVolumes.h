// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Densities.h"

#include <QString>

#include <array>

// Page 3: two cubes of one litre on two scales, one of cork and one of a denser material. The
// same volume holds different masses, so the two have different densities, d = m/V.
class EqualVolumes
{
public:
    static constexpr Material first = Material::Corcho;
    // What the second cube may be made of, lightest first: any material denser than cork.
    static constexpr std::array<Material, 4> secondChoices{Material::Madera, Material::Hielo,
                                                           Material::Aluminio, Material::Hierro};

    explicit EqualVolumes(Material second = Material::Hierro);

    Material second() const { return m_second; }
    // A material other than the first; the first leaves it as it is.
    void setSecond(Material material);

    static double volume(); // m³, of each cube
    // The mass of a cube of the material, in kg: its density times the volume.
    static double mass(Material material);
    // How many times denser the second cube is than the first.
    double densityRatio() const;

    // "0,240 kg", as the scale shows it.
    static QString massText(Material material);
    // "El hierro es 32,8 veces más denso", for the drawing's last line.
    QString comparisonLabel() const;
    QString description() const;

private:
    Material m_second;
};
