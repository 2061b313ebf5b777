#include "shell/CicloSesion.h"

#include "shell/PaqueteInstalador.h"
#include "shell/RegistroLibros.h"

#include "callsigns/Codificador.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dde/EnlaceDde.h"
#include "platform/dde/Lanzador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>

Q_LOGGING_CATEGORY(lcShell, "kz40.shell")

namespace shell {

namespace {

AvisoShell avisoError(const QString &texto)
{
    return {texto, QStringLiteral("ERROR"), AvisoShell::Icono::Error};
}

} // namespace

FuenteTiempo FuenteTiempo::sistema()
{
    return {[] { return QDateTime::currentDateTime(); },
            [](int limite) { return int(QRandomGenerator::global()->bounded(limite)); }};
}

CicloSesion::CicloSesion(Sesion &sesion, dde::Lanzador &lanzador, FuenteTiempo tiempo)
    : sesion_(sesion), lanzador_(lanzador), tiempo_(std::move(tiempo))
{
}

CicloSesion::Inicio CicloSesion::iniciaSesion()
{
    Inicio out;
    sesion_.IndicativoLibro.clear();
    indicativoSesion_.clear();
    try {
        db::Database libro = db::Database::open(sesion_.rutas.RutaLibro, db::OpenMode::ReadOnly);
        const db::Recordset estacion = libro.openTable(QStringLiteral("EstacionBase"));
        if (estacion.eof())
            return out;
        const QString indicativo = estacion.text(QStringLiteral("Indicativo"));
        if (indicativo.isEmpty()) {
            out.estado = Inicio::Estado::SinIndicativo;
            return out;
        }
        out.estado = Inicio::Estado::ConIndicativo;
        indicativoSesion_ = indicativo;
        LeeLibroPrincipal(sesion_.rutas, sesion_.IndicativoLibro, indicativoSesion_);
        RegistraLibroGuardia(sesion_.rutas, sesion_.IndicativoLibro, estacion);
    } catch (const db::Error &e) {
        out.avisos.push_back(avisoError(
            QStringLiteral("No se ha podido registrar el Libro de Guardia al comenzar la sesión:\n%1").arg(e.message())));
        if (out.estado != Inicio::Estado::ConIndicativo)
            return out;
    }
    if (indicativoSesion_ != indicativoSesionAnterior_)
        avisaFinProgramasHermanos();
    arrancaClubKz();
    return out;
}

QString CicloSesion::argumentoClubSinCodificar()
{
    // The original re-seeded from the timer before each digit; the clock's
    // random source stands for both draws.
    const int primero = tiempo_.azar(9);
    const int segundo = tiempo_.azar(9);
    return QString::number(primero) + QString::number(segundo) +
           tiempo_.ahoraLocal().time().toString(QStringLiteral("hh:mm:ss")) + indicativoSesion_;
}

void CicloSesion::arrancaClubKz()
{
    if (clubIniciado_)
        return;
    const QString kClub = QString::fromLatin1(kProgramaClub);
    if (!lanzador_.existe(kClub)) {
        qCInfo(lcShell) << "No está instalado" << kClub;
        return;
    }
    const QString argumento = callsigns::codifica(argumentoClubSinCodificar());
    if (lanzador_.arranca(kClub, {argumento}))
        clubIniciado_ = true;
    else
        qCWarning(lcShell) << "No se ha podido ejecutar" << kClub;
}

void CicloSesion::avisaFinProgramasHermanos()
{
    if (sesion_.EnlaceClusterActivo) {
        dde::EnlaceDde cluster(QString::fromLatin1(kTemaCluster));
        cluster.fijaErroresIgnorados(true);
        cluster.fijaTiempoMaximo(tiempoAvisos_);
        cluster.poke(QString::fromLatin1(kItemCluster), QStringLiteral("OFF"));
    }
    const int n = tiempo_.azar(100001);
    dde::EnlaceDde club(QString::fromLatin1(kTemaClub));
    club.fijaErroresIgnorados(true);
    club.fijaTiempoMaximo(tiempoAvisos_);
    club.poke(QString::fromLatin1(kItemClub), QString::number(n));
    clubIniciado_ = false;
}

std::vector<AvisoShell> CicloSesion::secuenciaSalida()
{
    std::vector<AvisoShell> avisos;
    bool instaladorSano = true;
    const QDir programa(sesion_.carpetaPrograma);
    bool hayPaquete = false;
    for (const QString &f : programa.entryList(QDir::Files))
        hayPaquete = hayPaquete || f.compare(QLatin1String(kPaqueteInstalador), Qt::CaseInsensitive) == 0;
    if (hayPaquete) {
        const InstaladorExtraido r = ExtraeInstalador(sesion_.carpetaPrograma);
        if (!r.ok) {
            instaladorSano = false;
            avisos.push_back(avisoError(r.error));
        }
    }

    // From here on nothing stops the exit.
    const QDir datos(sesion_.rutas.datos);
    for (const QString &f : datos.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::remove(datos.filePath(f));
    QFile::remove(datos.filePath(QStringLiteral("Mapa.bmp")));

    avisaFinProgramasHermanos();

    const QString instalador = QString::fromLatin1(kInstalador);
    if (instaladorSano && lanzador_.existe(instalador))
        lanzador_.arranca(instalador);

    sesion_.PermitirSalida = true;
    return avisos;
}

} // namespace shell
