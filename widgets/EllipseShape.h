#pragma once

#include <QWidget>
#include <QtGlobal>

// An ellipse filling its rectangle, drawn in the inverting mode: every pixel it covers becomes
// the inverse of the pixel beneath combined with the drawing colour (NOT (colour XOR pixel)),
// so its black fill inverts what lies beneath and its outline, in the window text colour, does
// too while that colour is black. It takes no mouse or keyboard input.
class EllipseShape : public QWidget
{
    Q_OBJECT

public:
    explicit EllipseShape(QWidget *parent = nullptr);

    static constexpr quint32 outlineColour = 0x80000008; // window text
    static constexpr quint32 fillColour = 0x00000000; // black

protected:
    void paintEvent(QPaintEvent *event) override;
};
