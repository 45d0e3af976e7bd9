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

// Only an upper bound: qWaitFor() returns as soon as its condition holds, so a passing row doesn't
// spend the 20 seconds. It has to stay above the time an output needs to give up on a server that
// never answers.
constexpr int waitMs = 20000;

// A socket that accepts connections (the kernel does, into its backlog) and never answers: a
// sound server that has stopped.
class SilentServer
{
public:
    // Leaves the outcome in m_listening instead of failing here, because a constructor has no
    // result a test could check.
    explicit SilentServer(const QString &path)
        : m_path(path)
        , m_socket(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        // Every "silent" row uses the same path, and bind() fails on a name that already exists.
        QFile::remove(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // Copies one byte less than the array holds, so the zero left by the initialisation above
        // always ends the name.
        std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
        // The chain stops at the first call that fails. With a backlog of 16 and no accept(),
        // clients connect and then wait for a reply that doesn't come.
        m_listening
                = m_socket >= 0
                  && ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                  && ::listen(m_socket, 16) == 0;
    }
    ~SilentServer()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        // Closing the socket doesn't take its name out of the file system.
        QFile::remove(m_path);
    }
    // The object owns the descriptor and the path; a copy would close and remove them a second
    // time.
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    bool isListening() const { return m_listening; }

private:
    const QString m_path;
    int m_socket = -1;
    bool m_listening = false;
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
    void outputsAliveTogetherAnswerEachForItself_data();
    void outputsAliveTogetherAnswerEachForItself();

private:
    void serve(bool answersNever);
    void addRows();

    // Shared by all rows. It is declared before m_server, so at destruction the server removes its
    // socket while the folder still exists.
    QTemporaryDir m_folder;
    // Set only in the rows whose server never answers, and empty again after cleanup().
    std::unique_ptr<SilentServer> m_server;
};

void TestSinkAudioOutput::init()
{
    QVERIFY(m_folder.isValid());
}

void TestSinkAudioOutput::cleanup()
{
    // Runs after each row, when the outputs local to the test function are already destroyed, so
    // the server outlives its clients.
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
    // Nothing creates "missing", so connecting to it fails at once, while "silent" accepts and
    // leaves the client waiting.
    const QString path = m_folder.filePath(answersNever ? QStringLiteral("silent")
                                                        : QStringLiteral("missing"));
    if (answersNever) {
        m_server = std::make_unique<SilentServer>(path);
        QVERIFY(m_server->isListening());
    }
    // The variable belongs to the whole process and stays set, so each test calls serve() before
    // it makes an output.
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
    int changes = 0;
    output.open(22050, [&changes] { ++changes; });
    QVERIFY(QTest::qWaitFor([&] { return output.reach() == AudioOutput::Reach::Unreachable; },
                            waitMs));
    // Giving up is announced exactly once, not once per failed step.
    QCOMPARE(changes, 1);
    // An unreachable output refuses to start and answers the remaining calls with 0, not with a
    // negative error value.
    QVERIFY(!output.start());
    QCOMPARE(output.bytesFree(), 0);
    QCOMPARE(output.write("\0\0", 2), 0);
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
    // A request made after the failure neither restarts the speech nor moves it out of
    // Unavailable.
    speech.speak(QStringLiteral("Hola"));
    QCOMPARE(speech.state(), SpeechControl::State::Unavailable);
}

void TestSinkAudioOutput::outputsAliveTogetherAnswerEachForItself_data()
{
    addRows();
}

// Outputs made while another is alive share its mainloop thread: one that goes, even before it
// has connected, takes nothing of the others with it and is not heard from again.
void TestSinkAudioOutput::outputsAliveTogetherAnswerEachForItself()
{
    QFETCH(bool, answersNever);
    serve(answersNever);
    // Atomic, since the callbacks may count on the mainloop thread while the test reads here.
    std::atomic<int> firstChanges = 0;
    std::atomic<int> droppedChanges = 0;
    std::atomic<int> secondChanges = 0;
    auto first = std::make_unique<SinkAudioOutput>();
    first->open(22050, [&firstChanges] { ++firstChanges; });
    {
        // The block ends right after open(), which destroys the output while its connection may
        // still be under way.
        SinkAudioOutput dropped;
        dropped.open(22050, [&droppedChanges] { ++droppedChanges; });
    }
    // The count may already be above 0 if the callback came early; what matters is that it doesn't
    // grow from here on.
    const int droppedChangesWhenGone = droppedChanges;
    SinkAudioOutput second;
    second.open(22050, [&secondChanges] { ++secondChanges; });
    // Goes only after second was opened, so second has to survive the loss of the output it shared
    // the thread with.
    first.reset();
    const int firstChangesWhenGone = firstChanges;
    QVERIFY(QTest::qWaitFor([&] { return second.reach() == AudioOutput::Reach::Unreachable; },
                            waitMs));
    QCOMPARE(secondChanges.load(), 1);
    // Leaves time for a late callback of the destroyed outputs to show up in the counts.
    QTest::qWait(50);
    QCOMPARE(firstChanges.load(), firstChangesWhenGone);
    QCOMPARE(droppedChanges.load(), droppedChangesWhenGone);

    SinkAudioOutput third; // made after all the others have gone
    third.open(22050, {});
    QVERIFY(QTest::qWaitFor([&] { return third.reach() == AudioOutput::Reach::Unreachable; },
                            waitMs));
}

QTEST_GUILESS_MAIN(TestSinkAudioOutput)
#include "tst_sinkaudiooutput.moc"
