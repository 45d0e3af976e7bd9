// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the start-up benchmarks: what the booklet shows, done as plainly as Qt Widgets
// allows, with the probe the booklet has (ProcessProbe). The cover: one maximized window with a
// label holding the cover picture, decoded from the same PNG the program ships (built into this
// program's resources), and a bare button where the cover has "Abrir Libro". Its click makes the
// book: a maximized window with a label holding the book picture, decoded then, a text box with
// the page text box's place, font and scroll bar, a bare button where the index has its last
// entry, which puts that page's text in the box, and a bare button where the book has "Salir",
// which ends the program the way a Qt program ends, returning from main. It links the booklet's
// page table for that text, and nothing else of the booklet's.

#include "support/ProcessProbe.h"

#include "PageTable.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace {

// The booklet's geometry, in pixels (its twips / 15).
constexpr QRect openButtonRect(16, 16, 113, 33);
constexpr QRect pageTextRect(424, 192, 249, 249);
constexpr QRect lastEntryRect(104, 416, 241, 23);
constexpr QRect exitButtonRect(280, 464, 73, 21);
constexpr int pageTextPixels = 13; // 9.75 pt at 96 dpi
constexpr int shortPage = PageTable::pageCount;

QWidget *pictureWindow(const QString &name, const QString &picture)
{
    auto *window = new QWidget;
    window->setObjectName(name);
    window->setWindowTitle(QStringLiteral("Floor"));
    auto *label = new QLabel(window);
    label->setPixmap(QPixmap(picture));
    label->move(0, 0);
    label->adjustSize();
    return window;
}

QPushButton *button(const QString &name, const QString &caption, QRect geometry, QWidget *parent)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(name);
    made->setGeometry(geometry);
    return made;
}

QWidget *makeBook()
{
    QWidget *book = pictureWindow(QStringLiteral("floorbook"), QStringLiteral(":/floor/book.png"));
    auto *text = new QPlainTextEdit(book);
    text->setObjectName(QStringLiteral("text"));
    text->setGeometry(pageTextRect);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pageTextPixels);
    text->setFont(font);
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QPushButton *page = button(QStringLiteral("page"), PageTable::entry(shortPage).title,
                               lastEntryRect, book);
    QObject::connect(page, &QPushButton::clicked, text,
                     [text] { text->setPlainText(PageTable::entry(shortPage).text); });
    QPushButton *exit
            = button(QStringLiteral("exit"), QStringLiteral("Salir"), exitButtonRect, book);
    QObject::connect(exit, &QPushButton::clicked, qApp, &QCoreApplication::quit);
    return book;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApplication(argc, argv);

    std::unique_ptr<QWidget> cover(
            pictureWindow(QStringLiteral("floor"), QStringLiteral(":/floor/cover.png")));
    std::unique_ptr<QWidget> book;
    QPushButton *open = button(QStringLiteral("open"), QStringLiteral("Abrir Libro"),
                               openButtonRect, cover.get());
    QObject::connect(open, &QPushButton::clicked, cover.get(), [&] {
        book.reset(makeBook());
        book->showMaximized();
        cover->hide();
    });

    ProcessProbe probe({.cover = QStringLiteral("floor"),
                        .open = QStringLiteral("open"),
                        .book = QStringLiteral("floorbook"),
                        .page = QStringLiteral("page"),
                        .pageText = QStringLiteral("text"),
                        .readAloud = QString(),
                        .reading = QString(),
                        .exit = QStringLiteral("exit")},
                       {});
    cover->showMaximized();
    return QApplication::exec();
}
