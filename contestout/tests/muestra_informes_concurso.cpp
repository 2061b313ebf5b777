// Writes the printed contest log and its summary sheets of a V-UHF contest
// of 50 QSOs as PDF files into the folder given (LogMaf.pdf, ResumMaf.pdf,
// ResumHf.pdf, Resumhfm.pdf), for looking at the report templates (pdftoppm
// turns them into pictures).

#include "contestout/ExportaConcurso.h"

#include "scoring/AjustesPuntuacion.h"
#include "scoring/TotalesConcurso.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/report/AlmacenInformes.h"
#include "platform/report/MotorInforme.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace contestdefs;
using namespace contestout;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s CARPETA\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    db::instalaFaltantes(dir.path());
    db::Database libro = db::Database::open(QDir(dir.path()).filePath(QStringLiteral("Trevian.Mdb")));
    Concurso c;
    c[pConcurso] = QStringLiteral("NACIONAL DE V-U-SHF");
    c[pEdicion] = QStringLiteral("2026");
    c[pModoTrabajo] = QStringLiteral("SSB");
    c[pDesdeDia] = QStringLiteral("01-03-2026");
    c[pDesdeHora] = QStringLiteral("1400");
    c[pHastaDia] = QStringLiteral("02-03-2026");
    c[pHastaHora] = QStringLiteral("1400");
    c[pLocatorConcurso] = QStringLiteral("IN80DK");
    c[pSituacionPortable] = QStringLiteral("SI");
    c[pCategoriaMonoOperador] = QStringLiteral("SI");
    c[pComentarioResumen] = QStringLiteral("Buena propagación por la tarde");
    for (int k = 0; k < 14; ++k)
        c[pPrimeraBanda + k] = k == 10 ? QStringLiteral("SI") : QStringLiteral("NO");
    libro.beginTrans();
    for (int i = 1; i <= 50; ++i)
        libro.execute(QStringLiteral("INSERT INTO LibroGuardia (NumeroQso, FechaQso, HoraQso, Indicativo, Banda, Modo, "
                                     "RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, QraLocatorEnviado, "
                                     "QraLocatorRecibido, KmDistancia, PuntosRecibidos, Multiplicador, Concurso, "
                                     "Edicion) VALUES (?, ?, ?, ?, '144', 'SSB', '59', '59', ?, ?, 'IN80DK', ?, ?, ?, "
                                     "?, ?, '2026')"),
                      {i, QDateTime(QDate(2026, 3, 1), QTime(14, 0)), QStringLiteral("%1:%2").arg(14 + i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                       QStringLiteral("EA%1XY%2").arg(i % 10).arg(QChar(u'A' + i % 26)), i, i * 3 % 200,
                       QStringLiteral("IN%1%2AB").arg(50 + i % 40).arg(i % 10), 80.0 + i * 7.5, 1,
                       i % 9 == 0 ? 1 : 0, c[pConcurso]});
    libro.commitTrans();
    const QStringList bandas{QStringLiteral("1.8"), QStringLiteral("3.5"), QStringLiteral("7"), QStringLiteral("10"),
                             QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("21"), QStringLiteral("24"),
                             QStringLiteral("28"), QStringLiteral("50"), QStringLiteral("144"), QStringLiteral("432"),
                             QStringLiteral("1296"), QStringLiteral("2300")};
    OpcionesListado o;
    o.modoKm = true;
    ContextoExportacion x{libro, c, bandas, QStringLiteral("EA4ZZ/P"), {QStringLiteral("EA4ZZ")}, dir.path(), o, {}};
    const EstadoListado e = PreparaListadoImpreso(x, true);
    const QString almacen = QDir(dir.path()).filePath(QStringLiteral("AdmRpt.Mdb"));
    const QVariantMap hoja =
        ParametrosHojaResumen(libro, x.estacionBase, QStringLiteral("Ana Pérez"),
                              scoring::CalculaTotalPuntos(libro, c, scoring::AjustesPuntuacion::porDefecto()));
    for (const QString &plantilla : {PlantillaLog(e.familiaInforme, c), QStringLiteral("ResumMaf.rpt"),
                                     QStringLiteral("ResumHf.rpt"), QStringLiteral("Resumhfm.rpt")}) {
        auto informe = informes::extraeInforme(almacen, plantilla);
        if (!informe)
            return 1;
        informes::MotorInforme motor = informes::MotorInforme::desdeBase(
            std::move(*informe), libro, plantilla.startsWith(QLatin1String("Resum")) ? hoja : QVariantMap());
        QString error;
        const QString salida = QDir(QString::fromLocal8Bit(argv[1])).filePath(informes::claveInforme(plantilla) + ".pdf");
        if (!motor.guardaPdf(salida, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
