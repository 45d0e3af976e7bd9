// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

class Booklet;
class QWidget;
class QWindow;

// Random mouse and keyboard input for the running booklet, sent through the window system's path
// (QTest's QWindow overloads: hit-testing, implicit grabs, double-click synthesis, focus), with
// the program's state checked after every action. It runs inside the program's event loop, one
// action per pass, and ends the program with "Salir" while a page is being spoken.
//
// Context menus and drags run event loops of their own inside an action; a watchdog timer then
// acts as a user would (Escape or a left click) until the inner loop returns.
class ClickStorm : public QObject
{
    Q_OBJECT

public:
    struct Tally
    {
        int actions = 0;
        int clicks = 0;
        int doubleClicks = 0;
        int presses = 0;
        int releases = 0;
        int moves = 0;
        int keys = 0;
        int readingBursts = 0;
        int pageChangesWhileSpeaking = 0;
        int calculatorCloses = 0;
        int innerLoopActions = 0;
        bool salirWhileSpeaking = false;
    };

    ClickStorm(Booklet &application, quint32 seed, int actionCount, QObject *parent = nullptr);

    void start();

    bool isFinished() const { return m_finished; }
    QString failure() const { return m_failure; }
    const Tally &tally() const { return m_tally; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step();
    void act();
    void finish();
    void fail(const QString &rule);
    void watchInnerLoops();

    void clickAnywhere(bool twice);
    void clickControl(bool twice);
    void click(QWindow *window, QPoint position, Qt::MouseButton button, bool twice);
    void press();
    void release();
    void move();
    void typeKey();
    void readingBurst();
    void wait();
    void closeCalculator();
    void salir();

    void clickWidget(QWidget *widget);
    static void sendKeyStroke(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers,
                              const QString &text);
    void releaseAll();
    void closePopups();
    void record(const QString &action);
    QWindow *mouseWindow();
    QWindow *keyWindow();
    QPoint randomPointIn(QWindow *window);
    QPoint randomPointIn(QWidget *widget, QWindow **window);
    QList<QWidget *> controls() const;
    Qt::MouseButton randomButton();
    bool isSpeaking() const;
    QString describe(QWindow *window, QPoint position) const;

    Booklet &m_application;
    const quint32 m_seed;
    const int m_actionCount;
    QRandomGenerator m_random;
    QTimer m_watchdog;
    int m_outerLoopLevel = 0;
    bool m_acting = false;
    bool m_finished = false;
    QString m_failure;
    Tally m_tally;
    Qt::MouseButtons m_held;
    QPointer<QWindow> m_heldWindow;
    QSet<const QObject *> m_chordPressed; // label buttons pressed amid another button's gesture
    QStringList m_recent; // the last actions, for the failure report
};
