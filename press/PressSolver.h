#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// The four quantities of the hydraulic press relation F1 / S1 = F2 / S2.
// Index 1 is the smaller piston.
enum class PressQuantity { F1, S1, F2, S2 };

struct PressInputs
{
    QString f1;
    QString s1;
    QString f2;
    QString s2;
};

struct SolveOutcome
{
    enum class Kind {
        NothingSelected, // no target: nothing is read and nothing changes
        MissingData, // the target's box gets "Falta/n dato/s", colours unchanged
        OutOfRange, // the target's box gets "Número fuera de rango", colours unchanged
        Solved // the target's box gets the result, target yellow, others white
    };

    std::optional<PressQuantity> target;
    Kind kind = Kind::NothingSelected;
    bool solved = false;
    QString text; // new text of the target's box (empty when nothing is selected)

    // When solved: the new backgrounds of the boxes, indexed by PressQuantity.
    std::array<QColor, 4> backgrounds;
};

SolveOutcome solvePress(std::optional<PressQuantity> target, const PressInputs &inputs);
