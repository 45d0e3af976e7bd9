#include "press/PressSolver.h"

// Placeholder until the solver lands.
SolveOutcome solvePress(std::optional<PressQuantity> target, const PressInputs &)
{
    SolveOutcome outcome;
    outcome.target = target;
    return outcome;
}
