// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VoiceSettings.h"

#include <QTest>

// Checks how the tone and speed a user chooses become espeak-ng's pitch and rate. Tones are mapped
// onto a narrower range of pitches, and values outside the list end at its nearest limit. The
// speed passes through as words per minute within its limits and stays unset until one is chosen.
// Tone and speed are independent of each other.
class TestVoiceSettings : public QObject
{
    Q_OBJECT

private slots:
    void pitchForTone_data();
    void pitchForTone();
    void pitchRisesWithTheToneOverTheWholeList();
    void speedIsUnsetUntilChosen();
    void speedInWordsPerMinute_data();
    void speedInWordsPerMinute();
    void toneSetsThePitch();
};

void TestVoiceSettings::pitchForTone_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("pitch");
    QTest::newRow("first tone is the voice's own pitch") << 100 << 50;
    QTest::newRow("last tone is the highest distinct pitch") << 182 << 99;
    // Tones 100 to 182 are 82 steps spread over the 49 from pitch 50 to 99. Tone 141 is 41 steps
    // up: 41 * 49 / 82 = 24.5, rounded up to 25, which gives 75.
    QTest::newRow("middle of the list") << 141 << 75;
    QTest::newRow("one step up") << 101 << 51;
    QTest::newRow("below the list") << 20 << 50;
    QTest::newRow("above the list") << 500 << 99;
}

void TestVoiceSettings::pitchForTone()
{
    QFETCH(int, tone);
    QFETCH(int, pitch);
    QCOMPARE(VoiceSettings::pitchForTone(tone), pitch);
}

void TestVoiceSettings::pitchRisesWithTheToneOverTheWholeList()
{
    int previous = VoiceSettings::pitchForTone(VoiceSettings::lowestTone);
    for (int tone = VoiceSettings::lowestTone + 1; tone <= VoiceSettings::highestTone; ++tone) {
        const int pitch = VoiceSettings::pitchForTone(tone);
        QVERIFY2(pitch >= previous, qPrintable(QStringLiteral("tone %1").arg(tone)));
        // There are more tones than pitches, so neighbours may share one, but a step may not skip
        // a pitch.
        QVERIFY2(pitch <= previous + 1, qPrintable(QStringLiteral("tone %1").arg(tone)));
        previous = pitch;
    }
}

void TestVoiceSettings::speedIsUnsetUntilChosen()
{
    const VoiceSettings settings;
    QVERIFY(!settings.rate().has_value());
}

void TestVoiceSettings::speedInWordsPerMinute_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("rate");
    QTest::newRow("slowest of the list") << 95 << 95;
    QTest::newRow("fastest of the list") << 225 << 225;
    // Speeds outside 80 to 450 are moved to the nearer limit, not refused.
    QTest::newRow("below what espeak-ng takes") << 10 << 80;
    QTest::newRow("above what espeak-ng takes") << 1000 << 450;
}

void TestVoiceSettings::speedInWordsPerMinute()
{
    QFETCH(int, speed);
    QFETCH(int, rate);
    VoiceSettings settings;
    settings.setSpeed(speed);
    // Comparing with an optional also fails if setSpeed() left the rate unset.
    QCOMPARE(settings.rate(), std::optional<int>(rate));
}

void TestVoiceSettings::toneSetsThePitch()
{
    VoiceSettings settings;
    QCOMPARE(settings.pitch(), VoiceSettings::defaultPitch);
    settings.setTone(182);
    QCOMPARE(settings.pitch(), 99);
    // Choosing a tone must not count as choosing a speed.
    QVERIFY(!settings.rate().has_value());
}

QTEST_GUILESS_MAIN(TestVoiceSettings)
#include "tst_voicesettings.moc"
