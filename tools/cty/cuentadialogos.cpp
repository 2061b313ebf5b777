// cuentadialogos <countries database> <callsign list>
// How many callsigns of a list (one a line, "#" comments; MASTER.SCP of
// package hamradio-files is such a list) would open the shared-prefix choice
// when typed in a logging window, and under which prefixes.

#include "callsigns/ContextoPaises.h"
#include "callsigns/PrefijoCompartido.h"

#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: cuentadialogos <base de países> <lista de indicativos>\n");
        return 2;
    }
    QFile lista(args[2]);
    if (!lista.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cuentadialogos: no se puede leer %s\n", qPrintable(args[2]));
        return 1;
    }
    try {
        callsigns::ContextoPaises paises;
        paises.abre(args[1]);
        int indicativos = 0, dialogos = 0;
        QMap<QString, int> porPrefijo;
        while (!lista.atEnd()) {
            const QString linea = QString::fromLatin1(lista.readLine()).trimmed();
            if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
                continue;
            ++indicativos;
            const QString parte = callsigns::PrefijoCompartido(paises, linea.toUpper());
            if (!parte.isEmpty()) {
                ++dialogos;
                ++porPrefijo[parte];
            }
        }
        std::printf("%d indicativos, %d abren la elección de país\n", indicativos, dialogos);
        for (auto it = porPrefijo.cbegin(); it != porPrefijo.cend(); ++it)
            std::printf("  %s: %d\n", qPrintable(it.key()), it.value());
    } catch (const db::Error &e) {
        std::fprintf(stderr, "cuentadialogos: %s: %s\n", qPrintable(args[1]), e.what());
        return 1;
    }
    return 0;
}
