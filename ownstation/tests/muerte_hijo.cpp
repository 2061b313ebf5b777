// The child of the kill test (tst_muertes): runs one upkeep utility on the
// files of a folder and stops itself right before its k-th write, so that the
// parent kills it there with SIGKILL.
//
//   kz40_muerte_hijo renumera|estadisticas|repara|salva|recupera|crea <raíz>
//
// "crea" creates the book of EA4KZ from the templates (KZ40_PLANTILLAS),
// answering NO to every question: a file of an earlier installation is
// replaced.
// <raíz> holds "datos/" (the data folder) and "medio/" (the backup medium).
// Every write that reaches a file under <raíz> counts as one event
// (ParadaEnEscritura.h); KZ40_PARA_EN=k stops the process with SIGSTOP
// before event k (0: never; one more than the writes there are, or -1: once
// the utility has returned, before the process ends). At the end the child prints, for a
// run that was not stopped, "TRAZA <k> <name>" for each event k with the
// name of the file it wrote, then "EVENTOS <n>".

#include "ownstation/CamposEstacion.h"
#include "ownstation/CopiaSeguridad.h"
#include "ownstation/Estadisticas.h"
#include "ownstation/OperacionesLibro.h"
#include "ownstation/Renumeracion.h"
#include "qso/Avisador.h"
#include "shell/Sesion.h"

#include "platform/db/Error.h"
#include "platform/pruebas/ParadaEnEscritura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A medium of fixed room: the backup spreads over several volumes.
class SoporteFijo : public ownstation::SoporteCopia {
public:
    qint64 bytesLibres(const QString &) const override { return 128 + 400'000; }
    bool presente(const QString &) const override { return true; }
    bool protegido(const QString &) const override { return false; }
};

int corre(const QString &utilidad, const QDir &raiz)
{
    const QString datos = raiz.filePath(QStringLiteral("datos"));
    const QString libro = QDir(datos).filePath(QStringLiteral("Trevian.Mdb"));
    const QString medio = raiz.filePath(QStringLiteral("medio"));
    if (utilidad == QLatin1String("renumera")) {
        ownstation::RenumeraLibro(libro, QDir(datos).filePath(QStringLiteral("Diplomas.Mdb")), 0);
        return 0;
    }
    if (utilidad == QLatin1String("estadisticas")) {
        ownstation::ActualizaEstadisticas(libro, QDir(datos).filePath(QStringLiteral("Pelsor.Mdb")), {});
        return 0;
    }
    if (utilidad == QLatin1String("repara")) {
        ownstation::ReparaBaseDatos(libro);
        return 0;
    }
    if (utilidad == QLatin1String("crea")) {
        shell::Sesion sesion;
        sesion.rutas = shell::Rutas::porDefecto(datos);
        QStringList campos;
        for (int i = 0; i < ownstation::kCamposEstacion; ++i)
            campos << QString();
        campos[ownstation::cIndicativo] = QStringLiteral("EA4KZ");
        campos[ownstation::cOperador] = QStringLiteral("ANA");
        campos[ownstation::cQraLocator] = QStringLiteral("IN80DK");
        campos[ownstation::cNumeroUltimoQso] = QStringLiteral("0");
        campos[ownstation::cHoraUtc] = QStringLiteral("0");
        const ownstation::Resultado r = ownstation::CreaLibroGuardia(sesion, campos, [](const QString &) { return false; });
        if (!r.ok)
            std::fprintf(stderr, "%s\n", qPrintable(r.mensaje.texto));
        return r.ok ? 0 : 1;
    }
    qso::AvisadorGrabado avisos;
    const SoporteFijo soporte;
    ownstation::ServiciosCopia s;
    s.avisos = &avisos;
    s.soporte = &soporte;
    bool bien = false;
    if (utilidad == QLatin1String("salva")) {
        bien = ownstation::SalvaFichero(libro, medio, 4711, s);
    } else if (utilidad == QLatin1String("recupera")) {
        const auto r = ownstation::PreparaRecuperacion(medio, datos, s);
        bien = r && ownstation::RecuperaFichero(*r, datos, {QStringLiteral("Trevian.Mdb"), QStringLiteral("Pelsor.Mdb")},
                                                libro, s);
    } else {
        std::fprintf(stderr, "utilidad desconocida: %s\n", qPrintable(utilidad));
        return 2;
    }
    for (const ui::Aviso &a : avisos.avisos)
        if (a.botones != ui::Botones::Aceptar || a.icono != ui::Icono::Ninguno)
            std::fprintf(stderr, "%s\n", qPrintable(a.texto));
    return bien ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: kz40_muerte_hijo <utilidad> <raíz>\n");
        return 2;
    }
    const QDir raiz(QFileInfo(QString::fromLocal8Bit(argv[2])).canonicalFilePath());
    pruebas::parada::vigila(QFile::encodeName(raiz.absolutePath()).toStdString(),
                            std::atol(qgetenv("KZ40_PARA_EN").constData()));
    int rc = 1;
    try {
        rc = corre(QString::fromLocal8Bit(argv[1]), raiz);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    namespace parada = pruebas::parada;
    if (parada::g_paraEn == parada::g_eventos + 1 || parada::g_paraEn < 0)
        raise(SIGSTOP);
    parada::imprimeTraza();
    return rc;
}
