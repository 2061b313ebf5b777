// simrig icom|kenwood|ft817|ft767|ft1000mp|ft920|ft1000|ft990 [--silencioso] [--retraso MS] [--trocea] [--ruido]
// (--ruido: three stray bytes before the first answer). Prints the pseudo-terminal to give the program (PuertosCom.txt: COMn=<it>)
// and answers until stopped. On the standard input "d <Hz>" turns the dial
// and "m <code>" changes the mode (the maker's code, in hexadecimal);
// "v 0" or "v 1" is the rig's A/B key.

#include "tools/simrig/SimuladorRig.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream out(stdout);
    const QString m = a.value(1);
    simrig::Modelo modelo;
    if (m == QLatin1String("icom"))
        modelo = simrig::Modelo::Icom;
    else if (m == QLatin1String("kenwood"))
        modelo = simrig::Modelo::Kenwood;
    else if (m == QLatin1String("ft817"))
        modelo = simrig::Modelo::Ft817;
    else if (m == QLatin1String("ft767"))
        modelo = simrig::Modelo::Ft767;
    else if (m == QLatin1String("ft1000mp"))
        modelo = simrig::Modelo::Ft1000MarkV;
    else if (m == QLatin1String("ft920"))
        modelo = simrig::Modelo::Ft920;
    else if (m == QLatin1String("ft1000"))
        modelo = simrig::Modelo::Ft1000;
    else if (m == QLatin1String("ft990"))
        modelo = simrig::Modelo::Ft990;
    else {
        QTextStream(stderr) << "uso: simrig icom|kenwood|ft817|ft767|ft1000mp|ft920|ft1000|ft990 [--silencioso] [--retraso MS] [--trocea] [--ruido]\n";
        return 2;
    }
    simrig::SimuladorRig rig(modelo);
    if (!rig.abierto()) {
        QTextStream(stderr) << "simrig: no se puede crear el pseudo-terminal\n";
        return 1;
    }
    rig.silencioso = a.contains(QLatin1String("--silencioso"));
    rig.trocea = a.contains(QLatin1String("--trocea"));
    if (a.contains(QLatin1String("--ruido")))
        rig.ruido = QByteArray("\x00\x55\xAA", 3);
    const int i = a.indexOf(QLatin1String("--retraso"));
    if (i > 0)
        rig.retrasoMs = a.value(i + 1).toInt();
    out << rig.dispositivo() << Qt::endl;

    QSocketNotifier entrada(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
        char linea[128];
        if (!fgets(linea, sizeof linea, stdin)) {
            app.quit();
            return;
        }
        const QString l = QString::fromLocal8Bit(linea).trimmed();
        if (l.startsWith(QLatin1String("d ")))
            rig.giraDial(l.mid(2).toLongLong());
        else if (l.startsWith(QLatin1String("m ")))
            rig.cambiaModo(l.mid(2).toInt(nullptr, 16));
        else if (l.startsWith(QLatin1String("v ")))
            rig.vfo = l.mid(2).toInt() ? 1 : 0;
    });
    return app.exec();
}
