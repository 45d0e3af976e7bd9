// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageTable.h"

namespace {

// Holds the wording of the book's pages in a constant array and serves it in two forms.
// buildEntries() turns the array into PageEntry values once, on the first call of entries(), and
// entry() picks one of them by page number. indexCaption() goes to the raw array instead, because
// the leader dots are not carried into the PageEntry list. A page has no stored number: its row's
// position gives it, so moving a row renumbers pages and changes their captions with them.
struct PageSource
{
    // UTF-8 bytes, since titles may have accented letters; the readers below decode them with
    // fromUtf8(). The same title goes into the PageEntry and starts the index caption, so a change
    // here shows in both, and the row's leaderDots may then need a new count.
    const char *title;
    // Set by hand for each title; nothing works it out from the title's length. Title and dots
    // together do not come to one fixed count: Densidad gives 8 + 40 = 48 characters, Fluidos 7 +
    // 44 = 51. A new or longer title therefore needs a number of its own.
    int leaderDots; // full stops between the title and the page number in the index caption
    // One paragraph, written as adjacent literals that the compiler joins with nothing between
    // them, so a piece that stops between two words has to end in a space. The symbols of pages 10
    // and 11 (Po, §, F1, S2) are also used by the descriptions in PascalVessel and PistonPress and
    // should change together with them.
    const char *text;
};

// clang-format off
constexpr PageSource pageSources[PageTable::pageCount] = {
    {"Introducción", 36,
     "La hidrostática es la parte de la física, dentro de la mecánica de fluidos, que estudia los "
     "fluidos en estado de equilibrio, es decir, en reposo, así como las fuerzas que ejercen sobre "
     "las paredes de los recipientes que los contienen y sobre los cuerpos sumergidos en ellos. En "
     "los líquidos, las fuerzas intermoleculares permiten que las partículas se muevan libremente "
     "unas respecto de otras, pero las mantienen lo bastante unidas para que el volumen permanezca "
     "constante. Sin embargo, los líquidos reales son viscosos, es decir, oponen cierta "
     "resistencia a fluir. La viscosidad se debe al rozamiento que se produce entre las moléculas, "
     "o entre los planos moleculares, cuando se deslizan unos sobre otros. Los líquidos que "
     "carecen de rozamiento interno se llaman ideales o perfectos. En la naturaleza no existe "
     "ningún líquido perfecto, aunque el helio líquido, enfriado a menos de dos grados del cero "
     "absoluto, se acerca mucho a ese comportamiento, ya que fluye prácticamente sin rozamiento."},
    {"Fluidos", 44,
     "Se llaman fluidos los cuerpos que carecen de elasticidad de forma: no oponen "
     "resistencia permanente a los cambios de forma y, por eso, adoptan la forma del "
     "recipiente que los contiene. Según la intensidad de las fuerzas de atracción entre sus "
     "moléculas, los fluidos se clasifican en líquidos y gases. En los gases, esas fuerzas "
     "son tan débiles que las moléculas se separan y el gas ocupa todo el volumen del que "
     "dispone. En los líquidos, las fuerzas intermoleculares permiten que las partículas se "
     "muevan libremente unas respecto de otras, pero las mantienen lo bastante unidas para "
     "que el volumen permanezca constante. Sin embargo, los líquidos reales son viscosos, es "
     "decir, oponen cierta resistencia a fluir."},
    {"Densidad", 40,
     "La densidad, d, es la masa que contiene un cuerpo por unidad de volumen, d = m/V, y en "
     "el Sistema Internacional se mide en kg/m³."},
    {"Peso específico", 30,
     "El peso específico de una sustancia es el peso de su unidad de volumen: Pe= P/V = d.g "
     "(densidad por gravedad), donde P es el peso, no la presión. Se mide en N/m³ y varía con "
     "la aceleración de la gravedad."},
    {"Tensión Superficial", 26,
     "La tensión superficial es la fuerza por unidad de longitud que actúa sobre una línea "
     "trazada en la superficie de un líquido, tangente a esta y perpendicular a la línea: "
     "o=F/l, donde la o representa la letra griega sigma y la l, la longitud de la línea. Se "
     "mide en N/m. Las moléculas de la superficie sufren una atracción neta hacia dentro, por "
     "lo que la superficie se comporta como una membrana elástica."},
    {"Presión Hidrostática", 25,
     "Las moléculas de un líquido se mueven sin cesar y chocan continuamente contra las "
     "paredes del recipiente que lo contiene y contra cualquier objeto sumergido en él. En un "
     "líquido en reposo, las fuerzas que resultan de esos choques son siempre perpendiculares "
     "a la superficie sobre la que actúan, ya que, si tuvieran una componente paralela a "
     "ella, las capas del líquido se deslizarían y el líquido dejaría de estar en equilibrio. "
     "Para describir este efecto se define la presión como la fuerza normal que se ejerce "
     "sobre cada unidad de superficie: P=F/S. Dentro del líquido, la presión aumenta con la "
     "profundidad y, en cada punto, actúa por igual en todas las direcciones. En el Sistema "
     "Internacional, la presión se mide en Pa: un pascal es la presión que ejerce una fuerza "
     "de un newton aplicada perpendicularmente sobre una superficie de un metro cuadrado."},
    {"Vasos Comunicantes", 24,
     "Se llaman vasos comunicantes los recipientes abiertos al aire, de igual o distinta "
     "forma, unidos por su parte inferior mediante un conducto lo bastante ancho para evitar "
     "efectos de capilaridad. Un líquido vertido en uno de ellos pasa a los demás y, en el "
     "equilibrio, su superficie libre queda a la misma altura en todos, sea cual sea la forma "
     "de cada vaso. Esto ocurre porque en un líquido en reposo todos los puntos de un mismo plano "
     "horizontal soportan la misma presión y porque sobre cada superficie libre actúa la "
     "misma presión atmosférica; si el nivel fuera más alto en un vaso que en otro, la "
     "presión en el fondo sería distinta y el líquido fluiría hasta igualarla. Si se vierten "
     "dos líquidos inmiscibles de distinta densidad, como el agua y el aceite, sus "
     "superficies libres quedan a distinto nivel: el más denso alcanza menos altura, ya que "
     "las alturas medidas desde la superficie de separación son inversamente proporcionales a "
     "las densidades."},
    {"Viscosidad", 38,
     "La viscosidad es el rozamiento interno de un fluido, es decir, la resistencia que opone "
     "a que unas capas se deslicen sobre otras. Cuando un fluido se mueve en régimen laminar, "
     "lo hace en capas paralelas que avanzan con velocidades distintas, y entre cada capa y "
     "las contiguas aparecen fuerzas que se oponen a su movimiento relativo. Cuanto más "
     "viscoso es un fluido, con más dificultad fluye."},
    {"Principio de Arquímides", 21,
     "El principio de Arquímedes establece que todo cuerpo sumergido total o parcialmente en "
     "un fluido recibe un empuje vertical y hacia arriba igual al peso del fluido que "
     "desaloja. Explica por qué los cuerpos parecen pesar menos en el agua y por qué flota un "
     "cuerpo menos denso que el fluido y se hunde uno más denso."},
    {"Principio de Pascal", 25,
     "El principio de Pascal establece que todo aumento de presión producido en un punto de "
     "un líquido encerrado se transmite íntegramente a todos sus puntos. Se deduce de la "
     "ecuación fundamental de la hidrostática y de la incompresibilidad de los líquidos. "
     "Según esa ecuación, la presión a una profundidad h es P = Po +  §gh, donde Po es la "
     "presión en la superficie libre, § representa la densidad y §gh es el producto de la "
     "densidad, la aceleración de la gravedad y la profundidad. Como el líquido no se "
     "comprime, su densidad no cambia y ese término tampoco; así, si la presión en la "
     "superficie libre aumenta, la del fondo aumenta en la misma cantidad."},
    {"Prensa Hidráulica", 27,
     "La prensa hidráulica consta de dos cilindros verticales de distinto diámetro, llenos de "
     "líquido y unidos por un conducto, en cada uno de los cuales se desliza un émbolo. Si "
     "sobre el émbolo menor, de superficie S2, se aplica una fuerza F2, se produce en el "
     "líquido un aumento de presión P=F2/S2. Según el principio de Pascal, este aumento se "
     "transmite a todo el líquido y actúa también sobre el émbolo mayor, de superficie S1. La "
     "fuerza que el líquido ejerce hacia arriba sobre este émbolo es el producto de esa "
     "presión por su superficie: F1=(S1/S2)*F2, donde el asterisco indica una multiplicación. "
     "Como S1 es mayor que S2, F1 es mayor que F2 "
     "tantas veces como S1 contiene a S2. Así, una fuerza muy grande aplicada sobre el émbolo "
     "mayor puede equilibrarse con otra mucho más pequeña aplicada sobre el menor. En la "
     "calculadora del libro la numeración es la inversa: allí el 1 es el émbolo menor y el 2, "
     "el mayor."},
    {"Autor", 44,
     "El desarrollador del libro es alumno de la Universidad de Villafantasía: Tomás Caudal "
     "Vado."},
};
// clang-format on

QList<PageEntry> buildEntries()
{
    QList<PageEntry> entries;
    entries.reserve(PageTable::pageCount);
    // The array is declared with pageCount elements, so the loop cannot run past it. A row too
    // many stops the build, but a row too few compiles: the missing one is filled with null
    // pointers and 0 dots and would become a page without title or text. Adding or removing a page
    // means changing pageCount along with the rows.
    for (int i = 0; i < PageTable::pageCount; ++i) {
        const PageSource &source = pageSources[i];
        // Row 0 is page 1 and row 11 is page 12. entry() and indexCaption() undo this shift, so
        // the three must stay in step.
        const int number = i + 1;
        // The values go in by position, so their order has to match what PageEntry expects. Row 2
        // gives 3, "Densidad", "Página 3" and the paragraph on density.
        entries.append(PageEntry{number, QString::fromUtf8(source.title),
                                 QStringLiteral("Página %1").arg(number),
                                 QString::fromUtf8(source.text)});
    }
    return entries;
}

} // namespace

const QList<PageEntry> &PageTable::entries()
{
    // Built on the first call and kept until the program ends; the language runs this
    // initialisation once even when several threads arrive together. Callers share this one const
    // list, so a reference obtained from it can be kept for as long as the program runs normally.
    static const QList<PageEntry> table = buildEntries();
    return table;
}

const PageEntry &PageTable::entry(int number)
{
    // Callers have to keep to the range themselves, as Q_ASSERT does nothing in a build with
    // QT_NO_DEBUG.
    Q_ASSERT(number >= 1 && number <= pageCount);
    // Page 12 is at index 11. The result refers into the shared list and is not a copy.
    return entries().at(number - 1);
}

// Joins the caption anew at each call, straight from the array, so it does not cause the entries()
// list to be built. Page 3 gives "Densidad", 40 full stops, a space and "3".
QString PageTable::indexCaption(int number)
{
    Q_ASSERT(number >= 1 && number <= pageCount);
    const PageSource &source = pageSources[number - 1];
    // QString(count, character) repeats the character. The dots follow the title directly; the
    // space is put only before the number.
    return QString::fromUtf8(source.title) + QString(source.leaderDots, QLatin1Char('.'))
           + QLatin1Char(' ') + QString::number(number);
}
