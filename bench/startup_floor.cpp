// The floor of start-up: one maximized plain window with one label. By default the process ends
// at the window's first paint; with --quit-on-click it runs until the label is clicked and then
// ends the way a Qt program does, returning from main (the floor of "Salir").

#include "support/PaintWaiter.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>

namespace {

class QuitOnClick : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            QCoreApplication::quit();
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApplication(argc, argv);
    const bool quitOnClick
            = QCoreApplication::arguments().contains(QStringLiteral("--quit-on-click"));

    QWidget window;
    window.setObjectName(QStringLiteral("floor"));
    window.setWindowTitle(QStringLiteral("Floor"));
    auto *label = new QLabel(QStringLiteral("Abrir Libro"), &window);
    label->setGeometry(16, 16, 113, 33);
    // The booklet's "Salir" sits at 316,474 of its client area; the floor's label does too.
    if (quitOnClick)
        label->setGeometry(280, 464, 73, 21);

    PaintWaiter firstPaint;
    QuitOnClick quitter;
    if (quitOnClick) {
        label->installEventFilter(&quitter);
    } else {
        firstPaint.arm(PaintWaiter::windowNamed(window.objectName()));
        QObject::connect(&firstPaint, &PaintWaiter::painted, [] { std::_Exit(0); });
    }

    window.showMaximized();
    return QApplication::exec();
}
