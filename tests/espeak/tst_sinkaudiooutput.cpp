// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EspeakSpeech.h"
#include "SinkAudioOutput.h"

#include <QTest>

// Run with PULSE_SERVER naming a socket that does not exist: there is no sound server.
class TestSinkAudioOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doesNotStartWithoutASoundServer();
    void speechIsUnavailableWithoutASoundServer();
};

void TestSinkAudioOutput::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        QSKIP("needs PULSE_SERVER pointing at a socket that does not exist");
}

void TestSinkAudioOutput::doesNotStartWithoutASoundServer()
{
    SinkAudioOutput output;
    QVERIFY(!output.start(22050));
    QCOMPARE(output.bytesFree(), 0);
    QCOMPARE(output.write("\0\0", 2), 0);
    QVERIFY(!output.hasFailed());
}

void TestSinkAudioOutput::speechIsUnavailableWithoutASoundServer()
{
    EspeakSpeech speech;
    QVERIFY(QTest::qWaitFor([&] { return speech.state() == SpeechControl::State::Unavailable; },
                            120000));
    QCOMPARE(speech.fault(), SpeechFault::NoAudioOutput);
    QVERIFY(!speech.unavailableReason().isEmpty());
}

QTEST_GUILESS_MAIN(TestSinkAudioOutput)
#include "tst_sinkaudiooutput.moc"
