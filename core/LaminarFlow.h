// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Densities.h"

#include <QString>

// Page 8's experiment: a layer of oil between a fixed plate below and a plate moving above at a
// speed v, in laminar flow. The oil moves in parallel layers; the one touching each plate moves
// with it, and between them the speed grows evenly with the height, so that each of layerCount
// layers slides on the one below it as fast as every other does, and the internal friction
// between two layers, which opposes that sliding, is as strong at every one of them and grows
// with v. Speeds in m/s, from speedStep to mostSpeed in steps of speedStep.
class LaminarFlow
{
public:
    static constexpr Liquid liquid = Liquid::Aceite;
    static constexpr int layerCount = 6;
    static constexpr double speedStep = 0.01; // 1 cm/s
    static constexpr double mostSpeed = 0.08;

    double plateSpeed() const { return m_steps * speedStep; }
    int speedSteps() const { return m_steps; }
    // Sets the moving plate's speed, held between one step and the most and rounded to a step.
    // Returns whether it changed.
    bool setPlateSpeed(double speed);

    // The speed of a layer, from 0 (the one on the fixed plate) to layerCount - 1, at its middle.
    double layerSpeed(int layer) const;
    // How fast each layer slides on the one below it.
    double slidingSpeed() const { return plateSpeed() / layerCount; }

    // "El aceite, entre una placa fija abajo y otra que se mueve arriba a v = 4 cm/s, …"
    QString description() const;

private:
    int m_steps = 4; // of speedStep: 4 cm/s
};
