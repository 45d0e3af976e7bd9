// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EspeakSpeech.h"
#include "SinkAudioOutput.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

// Checks how SinkAudioOutput, and EspeakSpeech on top of it, behave when the sound server cannot
// be reached. Each test runs once for each row of addRows() and calls serve() first, because that
// points PULSE_SERVER at the row's address before an output connects. A SilentServer then lives in
// m_server until cleanup(). Results arrive from another thread or through the event loop, so the
// tests wait for a state, at most waitMs each time, and then compare how many changes were
// reported.
constexpr int waitMs = 20000;

// A socket that accepts connections (the kernel does, into its backlog) and never answers: a
// sound server that has stopped.
class SilentServer
{
public:
    // No step throws: a failure leaves m_listening false, and the caller has to ask isListening()
    // before relying on the server.
    explicit SilentServer(const QString &path)
        : m_path(path)
        , m_socket(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        // bind() fails when a file already exists at the path, so a leftover one goes first.
        QFile::remove(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The address starts zeroed and the copy stops one byte short of the array's end, so the
        // name always ends in a null byte.
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        // The chain stops at the first failure, so bind() never gets an invalid descriptor.
        // accept() is never called, so connections stay in the backlog.
        m_listening
                = m_socket >= 0
                  && ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                  && ::listen(m_socket, 16) == 0;
    }
    // Closing a Unix socket leaves its file in the folder, so the file is removed separately.
    ~SilentServer()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        QFile::remove(m_path);
    }
    // A copy would close the same descriptor and remove the same file a second time.
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    bool isListening() const { return m_listening; }

private:
    const QString m_path;
    int m_socket = -1;
    bool m_listening = false;
};

// Samples that never come.
class NoSamples : public AudioOutput::Source
{
public:
    qint64 takeSamples(char *, qint64) override { return 0; }
};

} // namespace

// PULSE_SERVER names the server each row stands for: none at all, or one that never answers.
class TestSinkAudioOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void isUnreachable_data();
    void isUnreachable();
    void speechIsUnavailable_data();
    void speechIsUnavailable();
    void reconnectsInPlace_data();
    void reconnectsInPlace();

private:
    void serve(bool answersNever);
    void addRows();

    // Declared before m_server, so it is destroyed after it: the socket file is gone before its
    // folder is removed.
    QTemporaryDir m_folder;
    // Null in the "no server" rows.
    std::unique_ptr<SilentServer> m_server;
    NoSamples m_samples;
};

void TestSinkAudioOutput::init()
{
    QVERIFY(m_folder.isValid());
}

void TestSinkAudioOutput::cleanup()
{
    // Runs after every row, when the test's own outputs are already destroyed, so no listening
    // socket carries over to the next row.
    m_server.reset();
}

void TestSinkAudioOutput::addRows()
{
    QTest::addColumn<bool>("answersNever");
    QTest::newRow("no server") << false;
    QTest::newRow("server never answers") << true;
}

void TestSinkAudioOutput::serve(bool answersNever)
{
    // Nothing ever creates "missing", so connecting there fails at once, while "silent" accepts
    // the connection and leaves the client waiting for a reply.
    const QString path = m_folder.filePath(answersNever ? QStringLiteral("silent")
                                                        : QStringLiteral("missing"));
    if (answersNever) {
        m_server = std::make_unique<SilentServer>(path);
        QVERIFY(m_server->isListening());
    }
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(path));
}

void TestSinkAudioOutput::isUnreachable_data()
{
    addRows();
}

void TestSinkAudioOutput::isUnreachable()
{
    QFETCH(bool, answersNever);
    serve(answersNever);
    SinkAudioOutput output;
    // Atomic because the callback may run on the output's mainloop thread while the test reads the
    // count.
    std::atomic<int> changes = 0;
    output.open(22050, m_samples, [&changes] { ++changes; });
    QVERIFY(QTest::qWaitFor([&] { return output.reach() == AudioOutput::Reach::Unreachable; },
                            waitMs));
    QCOMPARE(changes.load(), 1);
    // An unreachable output refuses to start, puts up with being told of samples, and counts no
    // time as taken or played.
    QVERIFY(!output.start());
    output.samplesReady();
    QCOMPARE(output.takenUSecs(), 0);
    QCOMPARE(output.playedUSecs(), 0);
}

void TestSinkAudioOutput::speechIsUnavailable_data()
{
    addRows();
}

void TestSinkAudioOutput::speechIsUnavailable()
{
    QFETCH(bool, answersNever);
    serve(answersNever);
    EspeakSpeech speech;
    // Asked while starting, the text is kept until the output answers, and then dropped.
    speech.speak(QStringLiteral("Hola"));
    QVERIFY(QTest::qWaitFor([&] { return speech.state() == SpeechControl::State::Unavailable; },
                            waitMs));
    QCOMPARE(speech.fault(), SpeechFault::NoAudioOutput);
    QVERIFY(!speech.unavailableReason().isEmpty());
    // The state is read straight after the call, with no event loop in between, so asking again
    // must not show any other state even briefly.
    speech.speak(QStringLiteral("Hola"));
    QCOMPARE(speech.state(), SpeechControl::State::Unavailable);
}

void TestSinkAudioOutput::reconnectsInPlace_data()
{
    addRows();
}

// One output tries again as often as it is asked, connecting anew on its own mainloop thread;
// one that goes while it connects is not heard from again.
void TestSinkAudioOutput::reconnectsInPlace()
{
    QFETCH(bool, answersNever);
    serve(answersNever);
    SinkAudioOutput output;
    std::atomic<int> changes = 0;
    output.open(22050, m_samples, [&changes] { ++changes; });
    QVERIFY(QTest::qWaitFor([&] { return output.reach() == AudioOutput::Reach::Unreachable; },
                            waitMs));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        output.reconnect();
        // Read without waiting: reconnect() must already be Opening when it returns, or the wait
        // below would be satisfied by the old Unreachable.
        QCOMPARE(output.reach(), AudioOutput::Reach::Opening);
        output.reconnect(); // already trying: nothing more
        QVERIFY(QTest::qWaitFor([&] { return output.reach() == AudioOutput::Reach::Unreachable; },
                                waitMs));
        // The count is 1 after open(), 3 after the first attempt and 5 after the second. Had the
        // repeated reconnect() started another try, it would be higher.
        QCOMPARE(changes.load(), 1 + 2 * attempt); // Opening, then Unreachable again
    }

    std::atomic<int> goneChanges = 0;
    auto gone = std::make_unique<SinkAudioOutput>();
    gone->open(22050, m_samples, [&goneChanges] { ++goneChanges; });
    gone.reset();
    // Either 0 or more is fine here, as the output may have failed before it was destroyed. What
    // matters is that the number stays the same afterwards.
    const int goneChangesWhenGone = goneChanges;
    // Another full connection attempt gives a late callback from the destroyed output time to show
    // up.
    output.reconnect();
    QVERIFY(QTest::qWaitFor([&] { return output.reach() == AudioOutput::Reach::Unreachable; },
                            waitMs));
    QCOMPARE(goneChanges.load(), goneChangesWhenGone);
}

QTEST_GUILESS_MAIN(TestSinkAudioOutput)
#include "tst_sinkaudiooutput.moc"
