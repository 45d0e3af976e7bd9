/*
 * Holds the book's fixed pages and serves them by page number. The static array is the only
 * source: entries() turns it into a list once, and indexCaption() reads it directly for the leader
 * dots, which the list leaves out. Page numbers start at 1 and follow the array's order, so moving
 * a row renumbers pages.
 */
#include "book/PageTable.h"

namespace {

struct PageSource
{
    const char *title;
    int leaderDots; // full stops between the title and the page number in the index caption
    const char *text;
};

// clang-format off
constexpr PageSource pageSources[PageTable::pageCount] = {
    {"Introducción", 36, ""},
    {"Fluidos", 44, ""},
    {"Densidad", 40, ""},
    {"Peso específico", 30, ""},
    {"Tensión Superficial", 26, ""},
    {"Presión Hidrostática", 25, ""},
    {"Vasos Comunicantes", 24, ""},
    {"Viscosidad", 38, ""},
    {"Principio de Arquímides", 21, ""},
    {"Principio de Pascal", 25, ""},
    {"Prensa Hidráulica", 27, ""},
    {"Autor", 44, ""},
};
// clang-format on

QList<PageEntry> buildEntries()
{
    QList<PageEntry> entries;
    entries.reserve(PageTable::pageCount);
    for (int i = 0; i < PageTable::pageCount; ++i) {
        const PageSource &source = pageSources[i];
        const int number = i + 1;
        entries.append(PageEntry{number, QString::fromUtf8(source.title),
                                 QStringLiteral("Página %1").arg(number),
                                 QString::fromUtf8(source.text)});
    }
    return entries;
}

} // namespace

const QList<PageEntry> &PageTable::entries()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    static const QList<PageEntry> table = buildEntries();
    return table;
}

const PageEntry &PageTable::entry(int number)
{
    Q_ASSERT(number >= 1 && number <= pageCount);
    return entries().at(number - 1);
}

QString PageTable::indexCaption(int number)
{
    // The number must be within 1 to pageCount, since it indexes the array directly.
    const PageSource &source = pageSources[number - 1];
    // Page 2 gives "Fluidos", 44 full stops, a space and "2".
    return QString::fromUtf8(source.title) + QString(source.leaderDots, QLatin1Char('.'))
           + QLatin1Char(' ') + QString::number(number);
}
