#include "shell/EstacionBase.h"

#include "shell/FicherosDanados.h"

#include "callsigns/ContextoPaises.h"
#include "callsigns/Locator.h"
#include "callsigns/ResolucionPais.h"

#include "platform/db/ConsejoReparacion.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RevisionFichero.h"

#include <QDir>

#include <cmath>

namespace shell {

namespace {

// A field that holds a value (neither Null nor empty text) as text, else "".
QString leeTexto(const db::Recordset &rs, const char *campo)
{
    const QVariant v = rs.value(QLatin1String(campo));
    return db::isNull(v) ? QString() : v.toString();
}

} // namespace

QString formateaZona(const QString &waz)
{
    QString zona = waz;
    const int guion = zona.indexOf(QLatin1Char('-'));
    if (guion >= 0)
        zona = zona.left(guion);
    if (zona.trimmed().isEmpty())
        return zona.trimmed();
    bool ok = false;
    const int n = zona.trimmed().toInt(&ok);
    if (!ok)
        return zona;
    return n < 0 ? QStringLiteral("-%1").arg(-n, 2, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void decodificaUltimaQsl(int ultimaQsl, int &banda, int &modo)
{
    // Nearest whole number, halves to even, as the value has always been read.
    banda = int(std::nearbyint(double(ultimaQsl) / 100.0));
    modo = ultimaQsl % 100;
    if (banda < 0 || banda > 11)
        banda = 4;
    if (modo < 0 || modo > 17)
        modo = 4;
}

void LeeUltimaQsl(Sesion &sesion)
{
    db::Database b = db::Database::open(sesion.rutas.RutaLibro, db::OpenMode::ReadOnly);
    db::Recordset rs = b.openDynaset(QStringLiteral("Control"));
    if (rs.eof())
        return;
    rs.moveLast();
    decodificaUltimaQsl(rs.value(QStringLiteral("UltimaQsl")).toInt(), sesion.IndiceBandaActual,
                        sesion.IndiceModoActual);
}

QString MensajeFicheroPaises(const QString &ruta, const db::Error &error)
{
    // A lock or a missing permission is no damage: only damage is sent to the
    // repair, in the words of every message about a damaged file.
    const QString cabecera = QStringLiteral("No se puede leer el fichero de países:\n");
    if (db::filaIlegible(error))
        return cabecera + error.message();
    if (const QString dano = db::danoDeFichero(ruta); !dano.isEmpty())
        return cabecera + db::mensajeFicheroDanado(ruta, dano);
    return QStringLiteral("No se puede leer el fichero de países %1:\n%2").arg(QDir::toNativeSeparators(ruta), error.message());
}

QString AvisoSinPais(const QString &indicativo)
{
    if (indicativo.trimmed().isEmpty())
        return QStringLiteral("La Estación Base no tiene indicativo.\n\nEscríbalo con la opción 'Seleccionar o Crear "
                              "Libro de G.'");
    return QStringLiteral("El indicativo %1 de la Estación Base no corresponde a ningún país del fichero de "
                          "países.\n\nCorríjalo con la opción 'Seleccionar o Crear Libro de G.' o añada su prefijo "
                          "con la opción 'Gestión de Países'.")
        .arg(indicativo);
}

EstacionCargada CargaEstacionBase(Sesion &sesion)
{
    EstacionCargada out;
    EstacionPropia &e = sesion.estacion;

    // A failure of the countries file names that file, not the log book.
    const auto dePaises = [&sesion](auto &&paso) {
        try {
            paso();
        } catch (const db::Error &err) {
            throw ErrorFicheroPaises(err.code(), MensajeFicheroPaises(sesion.rutas.RutaPaises, err),
                                     err.detail());
        }
    };
    callsigns::ContextoPaises paises;
    dePaises([&] { paises.abre(sesion.rutas.RutaPaises); });
    {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro, db::OpenMode::ReadOnly);
        db::Recordset rs = libro.openTable(QStringLiteral("EstacionBase"));
        if (rs.eof()) {
            out.hayAviso = true;
            out.aviso = {kSinLibroGuardia, QString(), AvisoShell::Icono::Ninguno};
        } else {
            const QVariant hora = rs.value(QStringLiteral("HoraUtc"));
            e.DiferenciaHoraUtc = db::isNull(hora) || hora.toString().isEmpty() ? 0 : qint16(hora.toInt());
            e.LocatorEstacionBase = leeTexto(rs, "QraLocator");
            e.IndicativoEstacionBase = leeTexto(rs, "Indicativo");
            e.OperadorEstacionBase = leeTexto(rs, "Operador");
            e.PoblacionEstacionBase = leeTexto(rs, "Poblacion");
            e.TxEstacionBase = leeTexto(rs, "Tx");
            e.RxEstacionBase = leeTexto(rs, "Rx");
            e.AntenasEstacionBase = leeTexto(rs, "Antenas");
            e.CodigoPostalEstacionBase = leeTexto(rs, "Codigo_Postal");
            e.DireccionEstacionBase = leeTexto(rs, "Direccion");
            e.ProvinciaEstacionBase = leeTexto(rs, "Provincia");
            e.WazEstacionBase = formateaZona(leeTexto(rs, "Waz"));
            e.PaisEstacionBase = leeTexto(rs, "Pais");

            out.valida = true;
            if (!callsigns::LocatorACoordenadas(e.LocatorEstacionBase, sesion.LongitudOrigen, sesion.LatitudOrigen)) {
                out.valida = false;
                out.hayAviso = true;
                out.aviso = {QStringLiteral("ERROR en QRA LOCATOR de la Estación Base"),
                             QStringLiteral("VERIFICAR QRA LOCATOR"), AvisoShell::Icono::Error};
            }
        }
    }
    e.LongitudPropia = sesion.LongitudOrigen;
    e.LatitudPropia = sesion.LatitudOrigen;

    dePaises([&] {
        callsigns::BuscaPaisIndicativo(paises, e.IndicativoEstacionBase);
        if (paises.tablaDxcc.noMatch()) {
            out.valida = false;
            if (!out.hayAviso) {
                out.sinPais = true;
                out.hayAviso = true;
                out.aviso = {AvisoSinPais(e.IndicativoEstacionBase), QStringLiteral("VERIFICAR INDICATIVO"),
                             AvisoShell::Icono::Error};
            }
        } else {
            e.DxccEstacionBase = paises.tablaDxcc.text(QStringLiteral("Dxcc"));
            QString continente;
            if (paises.tablaRegionesAbierta && paises.tablaRegiones.isOpen() && !paises.tablaRegiones.eof() &&
                !paises.tablaRegiones.bof())
                continente = paises.tablaRegiones.text(QStringLiteral("Continente"));
            else
                continente = paises.tablaDxcc.text(QStringLiteral("Continente"));
            if (!continente.isEmpty())
                e.ContinenteEstacionBase = continente;
        }
    });
    paises.cierra();
    return out;
}

} // namespace shell
