#include "shell/CicloSesion.h"

#include "shell/FicherosDanados.h"
#include "shell/PaqueteInstalador.h"
#include "shell/PasoEsquema.h"
#include "shell/RegistroLibros.h"
#include "shell/Version.h"

#include "callsigns/Codificador.h"

#include "platform/db/ConsejoReparacion.h"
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
    : sesion_(sesion), lanzador_(lanzador), tiempo_(std::move(tiempo)), rutaClaves_(RutaClavesInstalador())
{
}

CicloSesion::Inicio CicloSesion::iniciaSesion()
{
    Inicio out;
    sesion_.IndicativoLibro.clear();
    indicativoSesion_.clear();
    // A damaged log or register is left as it is: the session reads nothing
    // from a damaged log and registers the book in neither.
    const QString registro = localizaRegistro(sesion_.rutas.registro());
    const QString danoLibro = DanoDeFichero(sesion_, sesion_.rutas.RutaLibro);
    const QString danoRegistro = DanoDeFichero(sesion_, registro);
    const QString sinRegistrar = QStringLiteral("No se ha registrado el Libro de Guardia al comenzar la sesión.");
    if (!danoLibro.isEmpty()) {
        out.avisos.push_back({db::mensajeFicheroDanado(sesion_.rutas.RutaLibro, danoLibro, sinRegistrar),
                              QStringLiteral("ERROR"), AvisoShell::Icono::Error, sesion_.rutas.RutaLibro});
        return out;
    }
    if (!danoRegistro.isEmpty())
        out.avisos.push_back({db::mensajeFicheroDanado(registro, danoRegistro, sinRegistrar), QStringLiteral("ERROR"),
                              AvisoShell::Icono::Error, registro});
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
        if (danoRegistro.isEmpty()) {
            LeeLibroPrincipal(sesion_.rutas, sesion_.IndicativoLibro, indicativoSesion_);
            RegistraLibroGuardia(sesion_.rutas, sesion_.IndicativoLibro, estacion);
        }
    } catch (const db::Error &e) {
        // A damaged file stays where it is, the current book's: its message
        // names it and the way out.
        out.avisos.push_back(
            avisoError(QStringLiteral("No se ha podido registrar el Libro de Guardia al comenzar la sesión:\n%1").arg(e.message())));
        if (out.estado != Inicio::Estado::ConIndicativo)
            return out;
    }
    if (indicativoSesion_ != indicativoSesionAnterior_)
        avisaFinProgramasHermanos();
    arrancaClubKz();
    return out;
}

void CicloSesion::releeLibro()
{
    sesion_.IndicativoLibro.clear();
    indicativoSesion_.clear();
    if (!DanoDeFichero(sesion_, sesion_.rutas.RutaLibro).isEmpty())
        return;
    try {
        db::Database libro = db::Database::open(sesion_.rutas.RutaLibro, db::OpenMode::ReadOnly);
        const db::Recordset estacion = libro.openTable(QStringLiteral("EstacionBase"));
        if (estacion.eof())
            return;
        indicativoSesion_ = estacion.text(QStringLiteral("Indicativo"));
        const db::Recordset control = libro.openTable(QStringLiteral("Control"));
        const QString principal = control.eof() ? QString() : control.text(QStringLiteral("LibroPrincipal"));
        sesion_.IndicativoLibro = principal.isEmpty() ? indicativoSesion_ : principal;
    } catch (const db::Error &e) {
        qCWarning(lcShell) << "No se ha podido leer de nuevo el Libro de Guardia:" << e.message();
    }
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
    const QDir programa(sesion_.carpetaPrograma);
    auto busca = [&](const char *nombre) {
        for (const QString &f : programa.entryList(QDir::Files))
            if (f.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
                return programa.filePath(f);
        return QString();
    };
    bool verificado = false;
    QByteArray carga;
    if (!busca(kPaqueteInstalador).isEmpty()) {
        const InstaladorExtraido r = ExtraeInstalador(sesion_.carpetaPrograma, rutaClaves_, QStringLiteral(KZ40_VERSION));
        if (r.ok) {
            verificado = true;
            carga = r.carga;
        } else {
            avisos.push_back(avisoError(r.error));
        }
    }

    // From here on nothing stops the exit.
    const QDir datos(sesion_.rutas.datos);
    for (const QString &f : datos.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::remove(datos.filePath(f));
    QFile::remove(datos.filePath(QStringLiteral("Mapa.bmp")));

    avisaFinProgramasHermanos();

    // The installer on disk is compared with the verified bytes right before
    // it starts: a file dropped in or changed since is never run.
    const QString instalador = QString::fromLatin1(kInstalador);
    const QString ruta = busca(kInstalador);
    if (!ruta.isEmpty() || lanzador_.existe(instalador)) {
        QByteArray enDisco;
        QFile f(ruta);
        if (!ruta.isEmpty() && f.open(QIODevice::ReadOnly))
            enDisco = f.readAll();
        if (verificado && enDisco == carga) {
            lanzador_.arranca(instalador);
        } else if (avisos.empty()) {
            avisos.push_back(avisoError(
                QStringLiteral("No se ejecuta el instalador %1: no coincide con el de un paquete de actualización "
                               "%2 firmado con una clave de confianza.")
                    .arg(instalador, QString::fromLatin1(kPaqueteInstalador))));
        }
    }

    sesion_.PermitirSalida = true;
    return avisos;
}

} // namespace shell
