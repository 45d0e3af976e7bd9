// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CapturingAudioOutput.h"
#include "EspeakSpeech.h"
#include "PageTable.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using State = SpeechControl::State;

namespace {

// Generous: under valgrind the engine is tens of times slower.
constexpr int waitMs = 300000;

} // namespace

// The book's pages spoken to the end by the real engine, for memcheck. espeak-ng 1.51 reads past
// the end of its copy of the text while it matches its rules against a clause that ends in a
// Spanish plural ("...sobre los cuerpos sumergidos en ellos."): memcheck reports an invalid read
// in its utf8_in(), and in the booklet the same read can end the process with SIGSEGV.
class TestSpokenPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageIsSpokenToTheEnd_data();
    void pageIsSpokenToTheEnd();

private:
    std::shared_ptr<CapturingAudioOutput::Capture> m_capture
            = std::make_shared<CapturingAudioOutput::Capture>();
    std::unique_ptr<EspeakSpeech> m_speech;
};

void TestSpokenPages::initTestCase()
{
    qRegisterMetaType<SpeechControl::State>();
    m_speech = std::make_unique<EspeakSpeech>(
            EspeakSpeech::Options{QString(), CapturingAudioOutput::factory(m_capture)});
    QVERIFY(QTest::qWaitFor([this] { return m_speech->state() == State::Idle; }, waitMs));
}

void TestSpokenPages::cleanupTestCase()
{
    m_speech.reset();
}

void TestSpokenPages::pageIsSpokenToTheEnd_data()
{
    QTest::addColumn<int>("number");
    // Twice through the book: whether the read runs off espeak-ng's own memory depends on what
    // its buffers held before.
    for (int round = 1; round <= 2; ++round) {
        for (const PageEntry &page : PageTable::entries())
            QTest::addRow("round %d, page %d %s", round, page.number, qPrintable(page.title))
                    << page.number;
    }
}

void TestSpokenPages::pageIsSpokenToTheEnd()
{
    QFETCH(int, number);
    QSignalSpy states(m_speech.get(), &SpeechControl::stateChanged);
    const int startsBefore = m_capture->starts;
    m_speech->speak(PageTable::entry(number).text);
    QVERIFY(QTest::qWaitFor([&] { return states.size() >= 2 && m_speech->state() == State::Idle; },
                            waitMs));
    QVERIFY(m_capture->starts > startsBefore);
    QVERIFY(!m_capture->segments.last().isEmpty());
}

QTEST_GUILESS_MAIN(TestSpokenPages)
#include "tst_spokenpages.moc"
