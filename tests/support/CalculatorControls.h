// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CalculatorWindow.h"
#include "ControlLookup.h"
#include "LabelButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>

// The calculator window's controls, found by their design names.
struct CalculatorControls
{
    // All lookups run during construction, so the calculator must already have its controls by
    // then.
    explicit CalculatorControls(const CalculatorWindow &calculator)
        : window(calculator)
    { }

    // Top to bottom: F1, S1, F2, S2.
    QList<QRadioButton *> options() const { return {optf1, opts1, optf2, opts2}; }
    // Same order as options(), so one index gives an option and the box of the same name: index 2
    // is optf2 and txtf2. Change both lists together.
    QList<QLineEdit *> boxes() const { return {txtf1, txts1, txtf2, txts2}; }

    // The option button that is selected, or none.
    QRadioButton *selectedOption() const
    {
        // Goes from top to bottom and returns the first checked button.
        for (QRadioButton *option : options()) {
            if (option->isChecked())
                return option;
        }
        // Null means that no option is checked, so a caller has to test for it before using the
        // result.
        return nullptr;
    }

    // Must be declared before the controls, whose initialisers read it, and must refer to a
    // calculator that outlives this object.
    const CalculatorWindow &window;
    // Found once and not owned: the pointers are valid only while the window keeps these controls.
    QLabel *const lblcalculosdeprensa = control<QLabel>(window, u"lblcalculosdeprensa");
    QLabel *const lblcalcular = control<QLabel>(window, u"lblcalcular");
    QLabel *const lbldatos = control<QLabel>(window, u"lbldatos");
    QRadioButton *const optf1 = control<QRadioButton>(window, u"optf1");
    QRadioButton *const opts1 = control<QRadioButton>(window, u"opts1");
    QRadioButton *const optf2 = control<QRadioButton>(window, u"optf2");
    QRadioButton *const opts2 = control<QRadioButton>(window, u"opts2");
    QLineEdit *const txtf1 = control<QLineEdit>(window, u"txtf1");
    QLineEdit *const txts1 = control<QLineEdit>(window, u"txts1");
    QLineEdit *const txtf2 = control<QLineEdit>(window, u"txtf2");
    QLineEdit *const txts2 = control<QLineEdit>(window, u"txts2");
    LabelButton *const lblcalc = control<LabelButton>(window, u"lblcalc");
    LabelButton *const lblreset = control<LabelButton>(window, u"lblreset");
    LabelButton *const lblcerrar = control<LabelButton>(window, u"lblcerrar");
    QLabel *const lblcuenta = control<QLabel>(window, u"lblcuenta");
    QLabel *const lblunidades = control<QLabel>(window, u"lblunidades");
};
