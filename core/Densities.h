// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

// The bodies and liquids of the figures, each in order of density, lightest first.
enum class Material { Corcho, Madera, Hielo, Aluminio, Hierro };
enum class Liquid { Aceite, Agua, AguaDeMar, Mercurio };

inline constexpr int materialCount = 5;
inline constexpr int liquidCount = 4;

// A substance as a sentence names it, with its textbook density.
struct Substance
{
    QString article; // "el", "la"
    QString name; // lower case: "hierro", "agua de mar"
    double density = 0; // kg/m³

    QString withArticle() const { return article + QLatin1Char(' ') + name; } // "el hierro"
};

// Textbook densities near 20 °C (ice at 0 °C), in kg/m³: the one table the figures take them
// from.
const Substance &substance(Material material);
const Substance &substance(Liquid liquid);

inline constexpr std::array<Material, materialCount> allMaterials = {
        Material::Corcho, Material::Madera, Material::Hielo, Material::Aluminio, Material::Hierro};
inline constexpr std::array<Liquid, liquidCount> allLiquids
        = {Liquid::Aceite, Liquid::Agua, Liquid::AguaDeMar, Liquid::Mercurio};
