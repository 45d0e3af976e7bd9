// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClauseGuard.h"

#include <QTest>

namespace {

// Checks that ClauseGuard puts a word joiner after the last word of each clause, and that
// positions in the guarded text can be traced back to the text as written. The expected texts are
// written with "|", which this helper turns into the invisible joiner so that the rows stay
// readable. One pair of tests compares guarded texts. The other maps a character and a length
// back, both in code points with the first character as 1.
QString joined(QString text)
{
    // "|" marks where a word joiner goes.
    return text.replace(QLatin1Char('|'), QChar(ClauseGuard::wordJoiner));
}

} // namespace

// Qt Test calls the slot ending in _data first and then runs its partner once for each row, so a
// failure is reported under the row's name.
class TestClauseGuard : public QObject
{
    Q_OBJECT

private slots:
    void guardsTheLastWordOfEveryClause_data();
    void guardsTheLastWordOfEveryClause();
    void positionsGoBackToTheOriginalText_data();
    void positionsGoBackToTheOriginalText();
};

void TestClauseGuard::guardsTheLastWordOfEveryClause_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("guarded");
    QTest::newRow("plural before a full stop")
            << QStringLiteral("Las casas.") << joined(QStringLiteral("Las casas|."));
    QTest::newRow("every clause mark") << QStringLiteral("a, b; c: d! e? f.")
                                       << joined(QStringLiteral("a|, b|; c|: d|! e|? f|."));
    QTest::newRow("end of the text")
            << QStringLiteral("Las casas") << joined(QStringLiteral("Las casas|"));
    // The joiner follows the word itself, not the space before the mark.
    QTest::newRow("spaces before the mark")
            << QStringLiteral("casas .") << joined(QStringLiteral("casas| ."));
    QTest::newRow("trailing space")
            << QStringLiteral("casas ") << joined(QStringLiteral("casas| "));
    // A run of marks ends one clause, so only one joiner is added.
    QTest::newRow("ellipsis") << QStringLiteral("casas...") << joined(QStringLiteral("casas|..."));
    QTest::newRow("digits and formulas")
            << QStringLiteral("Mide 25. P=F/S.") << joined(QStringLiteral("Mide 25|. P=F/S|."));
    QTest::newRow("accented letters")
            << QStringLiteral("¿Qué más?") << joined(QStringLiteral("¿Qué más|?"));
    QTest::newRow("inside a sentence nothing changes")
            << QStringLiteral("las casas de piedra y")
            << joined(QStringLiteral("las casas de piedra y|"));
    // A comma directly followed by a digit belongs to the number. Only the N at the end of the
    // text is guarded.
    QTest::newRow("a decimal comma is no clause end")
            << QStringLiteral("pesa 9,8 N") << joined(QStringLiteral("pesa 9,8 N|"));
    // The character before the mark is a bracket, not a letter or digit, so the text stays as it
    // is.
    QTest::newRow("closing bracket before the mark")
            << QStringLiteral("(las casas).") << QStringLiteral("(las casas).");
    QTest::newRow("empty") << QString() << QString();
    // This letter takes two UTF-16 units, and the joiner must come after both, not between them.
    QTest::newRow("outside the basic plane")
            << QStringLiteral("x \U0001D465.") << joined(QStringLiteral("x \U0001D465|."));
}

void TestClauseGuard::guardsTheLastWordOfEveryClause()
{
    QFETCH(QString, text);
    QFETCH(QString, guarded);
    QCOMPARE(ClauseGuard(text).guardedText(), guarded);
}

void TestClauseGuard::positionsGoBackToTheOriginalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("guardedCharacter");
    QTest::addColumn<int>("guardedLength");
    QTest::addColumn<int>("originalCharacter");
    QTest::addColumn<int>("originalLength");
    // "Las casas, y los perros." is guarded as "Las casas|, y los perros|."
    const QString text = QStringLiteral("Las casas, y los perros.");
    QTest::newRow("before any joiner") << text << 5 << 5 << 5 << 5;
    // "casas" and its joiner are 6 characters from position 5. The joiner does not exist in the
    // original, so the length shrinks to 5 while the start stays.
    QTest::newRow("a word ending at a joiner") << text << 5 << 6 << 5 << 5;
    QTest::newRow("after one joiner") << text << 13 << 1 << 12 << 1;
    // The full stop has both joiners before it: 26 - 2 = 24.
    QTest::newRow("after the last word") << text << 26 << 1 << 24 << 1;
    // Characters are code points: a letter outside the basic plane counts once.
    QTest::newRow("outside the basic plane") << QStringLiteral("\U0001D465. y") << 4 << 1 << 3 << 1;
}

// The length is mapped together with its start, because how much it shrinks depends on which
// joiners lie inside the stretch.
void TestClauseGuard::positionsGoBackToTheOriginalText()
{
    QFETCH(QString, text);
    QFETCH(int, guardedCharacter);
    QFETCH(int, guardedLength);
    QFETCH(int, originalCharacter);
    QFETCH(int, originalLength);
    const ClauseGuard guard(text);
    QCOMPARE(guard.originalCharacter(guardedCharacter), originalCharacter);
    QCOMPARE(guard.originalLength(guardedCharacter, guardedLength), originalLength);
}

QTEST_GUILESS_MAIN(TestClauseGuard)
#include "tst_clauseguard.moc"
