// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PictureWindow.h"
#include "PressSolver.h"

#include <array>
#include <optional>

class Announcer;
class LabelButton;
class QLabel;
class QLineEdit;
class QRadioButton;

// Calculo: the hydraulic press calculator. The user picks the quantity to compute, types the
// other three and presses "Calcular"; the result or a message goes into the chosen box.
class CalculatorWindow : public PictureWindow
{
    Q_OBJECT

public:
    explicit CalculatorWindow(QWidget *parent = nullptr);

signals:
    void closeClicked();
    // A calculation gave a result, which the window shows.
    void solved(const SolveOutcome &outcome);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QRadioButton *optionFor(PressQuantity quantity) const;
    QLineEdit *boxFor(PressQuantity quantity) const;
    std::optional<PressQuantity> selectedQuantity() const;
    void createHeadings();
    void createRows();
    void createButtons();
    void createNotes();
    void optionClicked(PressQuantity quantity);
    void calculate();
    void reset();
    void showWorking(const QString &working, const QString &spokenWorking);
    void announceOutcome(const QString &spokenWorking);

    QLabel *lblcalcular = nullptr; // the question that labels the options
    QRadioButton *optf1 = nullptr;
    QLineEdit *txtf1 = nullptr;
    QLineEdit *txts1 = nullptr;
    QLineEdit *txtf2 = nullptr;
    QLineEdit *txts2 = nullptr;
    QLabel *lblcuenta = nullptr; // the working of the last calculation
    LabelButton *m_calculateButton = nullptr;

    std::array<QRadioButton *, 4> m_options{};
    std::array<QLineEdit *, 4> m_boxes{};
    QLineEdit *m_resultBox = nullptr; // the yellow one, while it holds the last result
    bool m_shownBefore = false;
    Announcer *m_announcer = nullptr;
};
