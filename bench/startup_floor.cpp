// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of start-up: what the cover shows, done as plainly as Qt Widgets allows. One
// maximized window with a label holding the cover picture, decoded from the same PNG the program
// ships (built into this program's resources), and a text box with a text where the cover has
// "Abrir Libro". By default the process ends at the window's first paint (or, with
// --steady-ms <ms>, once it has been shown that long: see StartupProbe); with --quit-on-click it
// runs until the picture is clicked and then ends the way a Qt program does, returning from main
// (the floor of "Salir").

#include "support/StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace {

class QuitOnClick : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            QCoreApplication::quit();
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApplication(argc, argv);
    const bool quitOnClick
            = QCoreApplication::arguments().contains(QStringLiteral("--quit-on-click"));

    QWidget window;
    window.setObjectName(QStringLiteral("floor"));
    window.setWindowTitle(QStringLiteral("Floor"));
    auto *picture = new QLabel(&window);
    picture->setPixmap(QPixmap(QStringLiteral(":/floor/cover.png")));
    picture->move(0, 0);
    picture->adjustSize();
    // Where the cover has its label button.
    auto *text = new QLineEdit(QStringLiteral("Abrir Libro"), &window);
    text->setGeometry(16, 16, 113, 33);

    // The booklet's "Salir" sits at 316,474 of its client area, on the picture here.
    QuitOnClick quitter;
    std::unique_ptr<StartupProbe> probe;
    if (quitOnClick)
        picture->installEventFilter(&quitter);
    else
        probe = std::make_unique<StartupProbe>(window.objectName());

    window.showMaximized();
    return QApplication::exec();
}
