// creasonidos <espeak-ng> <sonidos.tsv> <AdmClusvar.Mdb>
// Speaks each text of the table with the Spanish voice into a wave file,
// checks it is PCM of 0.1 to 6 s and stores it under its name in Sonidos.
// A row without text is a pause of 400 ms. Any failure stops the build.

#include "platform/db/Database.h"
#include "platform/sound/DispositivoOnda.h"
#include "platform/sound/OndaPcm.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int falla(const QString &texto)
{
    std::fprintf(stderr, "creasonidos: %s\n", qPrintable(texto));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "uso: creasonidos <espeak-ng> <sonidos.tsv> <AdmClusvar.Mdb>\n");
        return 2;
    }
    QFile tabla(args[2]);
    if (!tabla.open(QIODevice::ReadOnly))
        return falla(QStringLiteral("no se puede leer ") + args[2]);
    QTemporaryDir dir;
    try {
        db::Database base = db::Database::open(args[3]);
        base.beginTrans();
        int n = 0;
        for (const QString &linea : QString::fromUtf8(tabla.readAll()).split(QLatin1Char('\n'))) {
            if (linea.trimmed().isEmpty() || linea.startsWith(QLatin1Char('#')))
                continue;
            const QString nombre = linea.section(QLatin1Char('\t'), 0, 0).trimmed();
            const QString texto = linea.section(QLatin1Char('\t'), 1).trimmed();
            sonido::OndaPcm onda;
            if (texto.isEmpty()) {
                onda.formato = sonido::FormatoGrabacion();
                onda.datos = QByteArray(onda.formato.muestreo * 2 * 400 / 1000, '\0');
            } else {
                const QString wav = dir.filePath(QStringLiteral("s%1.wav").arg(n));
                QProcess p;
                p.start(args[1], {QStringLiteral("-v"), QStringLiteral("es"), QStringLiteral("-s"), QStringLiteral("150"),
                                  QStringLiteral("-w"), wav, QStringLiteral("--"), texto});
                if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                    return falla(QStringLiteral("espeak-ng no ha podido decir \"%1\"").arg(texto));
                QString error;
                std::optional<sonido::OndaPcm> leida = sonido::LeeFicheroOnda(wav, &error);
                if (!leida)
                    return falla(QStringLiteral("%1: %2").arg(nombre, error));
                onda = *leida;
            }
            const qint64 ms = onda.duracionMs();
            if (ms < 100 || ms > 6000)
                return falla(QStringLiteral("%1 dura %2 ms (de 100 a 6000)").arg(nombre).arg(ms));
            base.execute(QStringLiteral("INSERT INTO Sonidos (Sonido, Fichero) VALUES (?, ?)"),
                         {nombre, sonido::EscribeOnda(onda)});
            ++n;
        }
        base.commitTrans();
        std::printf("creasonidos: %d sonidos\n", n);
    } catch (const db::Error &e) {
        return falla(e.message());
    }
    return 0;
}
