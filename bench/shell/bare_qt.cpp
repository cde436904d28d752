// The floor of the start-up benchmark: a bare Qt Widgets program that opens
// one window with a menu bar and a list, as the composer's window has, and
// ends at its first painted frame.

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

#include <memory>

#include "first_paint.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::watch_first_paint();
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto list = std::make_unique<QListWidget>();
    list->addItem(QStringLiteral("a line"));
    window.setCentralWidget(list.release());   // the window owns it from here
    window.resize(640, 480);
    window.show();
    return app.exec();
}
