// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CoverWindow.h"

#include "Assets.h"
#include "ColourCode.h"
#include "Controls.h"
#include "KeyClicks.h"
#include "LabelButton.h"

#include <QMetaObject>

#include <utility>

namespace {

// Builds the cover window from a fixed frame description and one button. The description goes to
// the PictureWindow base, and the constructor then names, places and colours the button. Its click
// leaves the window as openBookClicked, so opening the book is left to whoever is connected to
// that signal.
PictureWindow::Frame coverFrame()
{
    return {QStringLiteral("Tapa"),
            Twips::size(11190, 8025),
            PictureWindow::ShowState::Maximized,
            ColourCode::WindowBackground,
            QStringLiteral("cover"),
            QSize(791, 565)};
}

} // namespace

CoverWindow::CoverWindow(QWidget *parent)
    : PictureWindow(coverFrame(), parent)
    , lblabrirlibro(new LabelButton(QStringLiteral("Abrir Libro"), ColourCode::LightGrey,
                                    ColourCode::LightYellow, this))
{
    // The benchmark finds the painted cover by this name, so a rename here alone makes its wait
    // run out and abort.
    setObjectName(QStringLiteral("frmtapa"));
    setWindowIcon(Assets::bookletIcon());
    placeControl(lblabrirlibro, QLatin1StringView("lblabrirlibro"),
                 Twips::rect(240, 240, 1695, 495), DesignFont::arial(15));
    lblabrirlibro->setTextColour(ColourCode::ActiveTitleBar);
    connect(lblabrirlibro, &LabelButton::clicked, this, &CoverWindow::openBookClicked);
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are listed.
    addKeyClick(this, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}, lblabrirlibro);
    lblabrirlibro->setKeyHint(QStringLiteral("Intro o Espacio: abrir el libro"));
    // The window takes the focus, not the button: screen readers say how to go on as they name
    // the window.
    setAccessibleDescription(
            QStringLiteral("Abrir Libro abre el libro: pulse Intro, Enter o Espacio."));
}

void CoverWindow::paintEvent(QPaintEvent *event)
{
    PictureWindow::paintEvent(event);
    // Once this paint, and its flush to the screen, are over.
    if (!std::exchange(m_painted, true))
        QMetaObject::invokeMethod(this, &CoverWindow::painted, Qt::QueuedConnection);
}
