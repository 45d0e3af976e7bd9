// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BookWindow.h"
#include "ControlLookup.h"
#include "EllipseShape.h"
#include "FigureView.h"
#include "LabelButton.h"
#include "PageTable.h"
#include "PageTextBox.h"
#include "VoiceView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include <array>

// The design names of the book's index entries, page 1 first.
inline constexpr std::array<const char *, PageTable::pageCount> indexEntryNames = {
        "lblintroduccion",
        "lblfluidos",
        "lbldensidad",
        "lblpesoespecifico",
        "lbltensionsuperficial",
        "lblpresionhidrostatica",
        "lblvasoscomunicantes",
        "lblviscosidad",
        "lblprincipiodearquimides",
        "lblpascal",
        "lblprensa",
        "lblautores",
};

// The index entry of a page, 1 to 12.
inline LabelButton *indexEntry(const BookWindow &book, int number)
{
    // Page numbers start at 1 and the array at 0, so page 8 reads element 7, "lblviscosidad". A
    // number outside 1 to 12 makes at() throw std::out_of_range: 0 turns into a huge unsigned
    // index and fails the same check.
    return control<LabelButton>(book, QLatin1StringView(indexEntryNames.at(number - 1)));
}

// The book window's controls, found by their design names.
struct BookControls
{
    // Only binds the reference; the lookups are the member initialisers below and run once, during
    // construction, so the window must already have its controls by then.
    explicit BookControls(const BookWindow &book)
        : window(book)
    { }

    // The leading :: is needed: inside the struct the plain name finds this one-argument member
    // and hides the free function.
    LabelButton *indexEntry(int number) const { return ::indexEntry(window, number); }

    // Must stay the first member: members are initialised in declaration order, and the lookups
    // below read it. It is a reference, so the window has to outlive this struct.
    const BookWindow &window;
    // The pointers are const, the widgets are not, so a test can still act on them. Nothing here
    // owns or deletes a widget; a pointer dangles once its widget is destroyed.
    QLabel *const lblindice = control<QLabel>(window, u"lblindice");
    QLabel *const lblpag = control<QLabel>(window, u"lblpag");
    QFrame *const Line1 = control<QFrame>(window, u"Line1");
    // The twelve entries from here to lblautores repeat the names in indexEntryNames, in the same
    // order, so a renamed entry has to change in both places.
    LabelButton *const lblintroduccion = control<LabelButton>(window, u"lblintroduccion");
    LabelButton *const lblfluidos = control<LabelButton>(window, u"lblfluidos");
    LabelButton *const lbldensidad = control<LabelButton>(window, u"lbldensidad");
    LabelButton *const lblpesoespecifico = control<LabelButton>(window, u"lblpesoespecifico");
    LabelButton *const lbltensionsuperficial
            = control<LabelButton>(window, u"lbltensionsuperficial");
    LabelButton *const lblpresionhidrostatica
            = control<LabelButton>(window, u"lblpresionhidrostatica");
    LabelButton *const lblvasoscomunicantes = control<LabelButton>(window, u"lblvasoscomunicantes");
    LabelButton *const lblviscosidad = control<LabelButton>(window, u"lblviscosidad");
    LabelButton *const lblprincipiodearquimides
            = control<LabelButton>(window, u"lblprincipiodearquimides");
    LabelButton *const lblpascal = control<LabelButton>(window, u"lblpascal");
    LabelButton *const lblprensa = control<LabelButton>(window, u"lblprensa");
    LabelButton *const lblautores = control<LabelButton>(window, u"lblautores");
    // A LabelButton like the index entries, but neither it nor lblsalir is in indexEntryNames, so
    // indexEntry() does not reach them.
    LabelButton *const txtcalculo = control<LabelButton>(window, u"txtcalculo");
    LabelButton *const lblsalir = control<LabelButton>(window, u"lblsalir");
    QLabel *const lbltitulo = control<QLabel>(window, u"lbltitulo");
    QLabel *const lblpagina = control<QLabel>(window, u"lblpagina");
    PageTextBox *const txttexto = control<PageTextBox>(window, u"txttexto");
    QLabel *const lbltono = control<QLabel>(window, u"lbltono");
    QComboBox *const cmbtono = control<QComboBox>(window, u"cmbtono");
    QLabel *const lblvelocidad = control<QLabel>(window, u"lblvelocidad");
    QComboBox *const cmbspeed = control<QComboBox>(window, u"cmbspeed");
    QCheckBox *const chkvoz = control<QCheckBox>(window, u"chkvoz");
    VoiceView *const voz = control<VoiceView>(window, u"voz");
    EllipseShape *const Shape1 = control<EllipseShape>(window, u"Shape1");
    FigureView *const picfigura = control<FigureView>(window, u"picfigura");
};
