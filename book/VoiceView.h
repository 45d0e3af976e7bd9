#pragma once

#include "speech/SpeechControl.h"

#include <QWidget>

class QMouseEvent;
class QTimer;

// voz: the speech engine's place in the book window. It shows whether the voice is starting,
// ready, speaking (a moving sound wave) or unavailable (greyed and struck through). A click on it
// (left button pressed and released on it) is clicked().
class VoiceView : public QWidget
{
    Q_OBJECT

public:
    explicit VoiceView(QWidget *parent = nullptr);

    void setState(SpeechControl::State state);
    SpeechControl::State state() const { return m_state; }

    static QString describe(SpeechControl::State state);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void advance();

    SpeechControl::State m_state = SpeechControl::State::Starting;
    QTimer *m_animation;
    int m_phase = 0;
    bool m_pressed = false; // the left button went down on the view
};
