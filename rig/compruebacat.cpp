// compruebacat <KzCat.Mdb>: checks every rig row; prints each fault and
// fails when there is one, so a broken row stops the build.

#include "rig/ComprobadorCat.h"

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "uso: compruebacat KzCat.Mdb\n";
        return 2;
    }
    try {
        const QStringList faltas = rig::compruebaFilasCat(QString::fromLocal8Bit(argv[1]));
        for (const QString &f : faltas)
            err << argv[1] << ": " << f << '\n';
        return faltas.isEmpty() ? 0 : 1;
    } catch (const db::Error &e) {
        err << argv[1] << ": " << e.message() << '\n';
        return 1;
    }
}
