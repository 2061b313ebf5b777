#include "FixturaPaises.h"

#include "callsigns/AltaPais.h"
#include "callsigns/PrefijoCompartido.h"

#include "platform/db/Database.h"
#include "platform/db/Plantillas.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace pruebaspaises {

QString creaBasePaises(const QString &carpeta, const QString &nombre)
{
    QFile f(pruebas::fuentes() + QStringLiteral("/data/plantillas/KzPXX02.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("falta data/plantillas/KzPXX02.sql");
    QString sql = QString::fromUtf8(f.readAll());
    // Schema only: the tests write the rows they need.
    sql.remove(QRegularExpression(QStringLiteral("INSERT INTO[^;]*;")));
    const QString ruta = QDir(carpeta).filePath(nombre);
    db::Database base = db::Database::create(ruta);
    base.executeScript(sql);
    return ruta;
}

QString copiaPlantillaPaises(const QString &carpeta)
{
    const QString destino = QDir(carpeta).filePath(QStringLiteral("PaisesReales.mdb"));
    QFile::remove(destino);
    if (!QFile::copy(db::plantilla(QStringLiteral("KzPXX02")), destino))
        throw std::runtime_error("falta la plantilla KzPXX02");
    QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

void anadePais(db::Database &base, const QString &dxcc, const QString &pais, const QString &continente)
{
    base.execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Continente) VALUES (?, ?, ?)"), {dxcc, pais, continente});
}

void anadePrefijo(db::Database &base, const QString &prefijo, const QString &dxcc)
{
    base.execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"), {prefijo, dxcc});
}

void anadeRegion(db::Database &base, const QString &patron, const QString &dxcc, const QString &region)
{
    base.execute(QStringLiteral("INSERT INTO Regiones (Prefijo, Dxcc, Region) VALUES (?, ?, ?)"), {patron, dxcc, region});
}

void DialogosGuion::altaPais(callsigns::ContextoPaises &paises, callsigns::DatosAltaPais &datos)
{
    entradaConservada.push_back(paises.paisDadoDeAlta);
    if (mostradasAlta >= int(altas.size()) || !altas[mostradasAlta]) {
        ++mostradasAlta;
        paises.paisDadoDeAlta = false;
        return;
    }
    datos = *altas[mostradasAlta++];
    // The real window only accepts what its checks accept.
    const auto r = callsigns::VerificaAltaPais(paises, datos);
    paises.paisDadoDeAlta = r.estado != callsigns::ResultadoAltaPais::Estado::Rechazado;
}

void DialogosGuion::paisMismoPrefijo(callsigns::ContextoPaises &paises, const QString &prefijoBuscado,
                                     const QString &dxccElegido)
{
    compartidos.push_back({prefijoBuscado, dxccElegido});
    if (!eleccion.isEmpty())
        callsigns::GrabaPaisMismoPrefijo(paises.rutaPaises, prefijoBuscado, eleccion);
}

} // namespace pruebaspaises
