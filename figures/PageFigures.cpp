// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageFigures.h"

#include "ArchimedesFigure.h"
#include "DensityFigure.h"
#include "LiquidAtRestFigure.h"
#include "PascalFigure.h"
#include "PressFigure.h"
#include "PressureFigure.h"
#include "SpecificWeightFigure.h"
#include "StatesOfMatterFigure.h"
#include "SurfaceTensionFigure.h"
#include "VesselsFigure.h"
#include "ViscosityFigure.h"

#include <array>

namespace {

using Maker = std::unique_ptr<Figure> (*)();

template<typename PageFigure>
std::unique_ptr<Figure> make()
{
    return std::make_unique<PageFigure>();
}

// Page by page, from page 1; the credits page (12) has none.
constexpr std::array<Maker, 12> makers = {
        &make<LiquidAtRestFigure>, // 1 Introducción
        &make<StatesOfMatterFigure>, // 2 Fluidos
        &make<DensityFigure>, // 3 Densidad
        &make<SpecificWeightFigure>, // 4 Peso específico
        &make<SurfaceTensionFigure>, // 5 Tensión superficial
        &make<PressureFigure>, // 6 Presión hidrostática
        &make<VesselsFigure>, // 7 Vasos comunicantes
        &make<ViscosityFigure>, // 8 Viscosidad
        &make<ArchimedesFigure>, // 9 Principio de Arquímedes
        &make<PascalFigure>, // 10 Principio de Pascal
        &make<PressFigure>, // 11 Prensa hidráulica
        nullptr, // 12 Autor
};

Maker makerOf(int page)
{
    return page >= 1 && page <= int(makers.size()) ? makers.at(std::size_t(page - 1)) : nullptr;
}

} // namespace

std::unique_ptr<Figure> makePageFigure(int page)
{
    const Maker maker = makerOf(page);
    return maker ? maker() : nullptr;
}

bool pageHasFigure(int page)
{
    return makerOf(page) != nullptr;
}
