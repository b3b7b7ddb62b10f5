#include "FuzzSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>

namespace zvfuzz {

void startApplication()
{
    // Outlives every input; never destroyed, as the fuzzer exits from inside.
    static int argc = 1;
    static char name[] = "zv-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    Q_UNUSED(app);
}

void endInput()
{
    // A record's last reference to another (a route's stop list) goes in
    // its destructor, and that deleteLater is only run by the next pass;
    // records nest only a few levels deep.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void fail(const char *what, const QByteArray &detail)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.constData());
    std::abort();
}

} // namespace zvfuzz
